// The C runtime's wide-string helpers the Unicode build calls: _wtoi reads an optional sign
// and decimal digits after leading blanks, stops at the first other character, and answers
// 0 for text that does not start with a number (as atoi does; out of range saturates).
#pragma once

int _wtoi(const char16_t* text);
