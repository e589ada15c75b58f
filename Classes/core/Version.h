/*
 * Keeps the version text in one constant that other files include.
 */
#pragma once

constexpr const char* kVersionText = "0.45.0 (27/49)";
