#pragma once

#include "engine/ui/Widget.h"

// The turning sign that something is being waited for.
class Spinner : public engine::Widget {
public:
    static Spinner* create() { return engine::makeAndInit<Spinner>(); }
    bool init();
};
