/*
 * Copies the portal's first host name once, when the singleton is made.
 */
#include "application/model/single/WebData.h"

#include "application/VantorGameSettings.h"

namespace application {

WebData::WebData(Token) : _curDomain(VantorGameSettings::current().portalHost1) {}

}  // namespace application
