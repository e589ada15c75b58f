/*
 * Keeps in the widget a key built from the names on its path, and passes it to one shared callback
 * when the widget is pressed.
 */
#pragma once

#include "engine/scene/Node.h"

inline std::function<void(const std::string& key, const std::string& action)> gWidgetAnalyticsCallback;

// A widget that reports its presses under its path in the tree.
template <class Base>
class WidgetAnalytics : public Base {
public:
    static WidgetAnalytics* create() { return engine::makeAndInit<WidgetAnalytics>(); }

    void setName(const std::string& value) override
    {
        // The base goes first, because updateKey() reads the name back through getName().
        Base::setName(value);
        updateKey();
    }

    void setParent(engine::Node* value) override
    {
        Base::setParent(value);
        updateKey();
    }

    std::string analyticsKey;
    bool analyticsEnabled = true;

protected:
    void onPressedState() override
    {
        Base::onPressedState();
        if (gWidgetAnalyticsCallback && analyticsEnabled)
            gWidgetAnalyticsCallback(analyticsKey, "pressed");
    }

private:
    void updateKey()
    {
        // Starts with the widget's own name and puts each ancestor's in front: "ok" inside "panel"
        // inside "root" gives "root/panel/ok".
        analyticsKey = this->getName();
        for (const engine::Node* ancestor = this->getParent(); ancestor; ancestor = ancestor->getParent())
            analyticsKey.insert(0, ancestor->getName() + "/");
    }
};
