#pragma once

#include <string>

std::string base64_encode(const unsigned char* bytes, unsigned length);
// Decodes up to the first character that is not of the alphabet.
std::string base64_decode(const std::string& text);
