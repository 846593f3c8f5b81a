#pragma once

#include "app/event/SendRequest.h"

namespace app {

// The three game requests of the table (main command 4).

// 4/110: the own seat plays a card.
SendRequest outCardRequest(int seat, int cardId);
// 4/111, the answers to a claim prompt; seat is the own seat, prevSeat the seat whose card is answered.
// 吃 of the run firstCard, firstCard + 1, firstCard + 2.
SendRequest eatRequest(int seat, int prevSeat, int firstCard);
// 碰 of the card: 胡息 3 for a 二七十 card, else 2.
SendRequest pengRequest(int seat, int prevSeat, int card);
SendRequest huRequest(int seat, int prevSeat);
SendRequest passRequest(int seat, int prevSeat);
// 4/119, with no payload: the hands did not add up at the end of a hand.
SendRequest reFightInfoRequest();

}  // namespace app
