// wide.h -- names between the program's UTF-8 and the wide characters of Win32
#pragma once

#include <string>

std::wstring WideFromUtf8(const std::string& text); // for Win32's W calls
std::string Utf8FromWide(const std::wstring& text); // from the wide command line
