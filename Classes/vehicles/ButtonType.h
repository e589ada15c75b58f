#pragma once

// The controls of a race.
enum class ButtonType { None = -1, Gas, Brake, Boost };
