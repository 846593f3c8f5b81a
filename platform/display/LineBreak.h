#pragma once

namespace platform {

// Where a line may wrap: after white space, and before or after any CJK character, so Chinese text
// breaks between any two ideographs while Latin words stay whole. Closing punctuation never starts a
// line and opening punctuation never ends one.
bool canBreakBefore(char32_t previous, char32_t current);
bool isWhiteSpace(char32_t c);
bool isCjk(char32_t c);

}  // namespace platform
