/*
 * Tells tests where the source tree and build output are.
 */
#pragma once

#include <filesystem>

std::filesystem::path sourceFolder();
std::filesystem::path buildFolder();
