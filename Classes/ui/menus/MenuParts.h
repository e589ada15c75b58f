#pragma once

// Small steps that several menus take.

#include "core/screens/Screen.h"

class GridPageDelegate;
class RaceInfo;
class ScrollViewCarousel;
enum class NotificationCategory;

// So that a drag which starts on the widget still scrolls the list behind it.
void letTouchesThrough(engine::Widget* widget);
// Puts a count bubble on the button's upper right corner.
engine::Node* addBadge(engine::Node* button, NotificationCategory category);

// Turns the named scroll view into a carousel of pages, each as wide as the view.
std::unique_ptr<ScrollViewCarousel> createPager(engine::Node* root, const std::string& name);
// Gives a page of the main menu its layout, of the screen's size. Null when it cannot be loaded.
engine::Node* addPageLayout(engine::Node* page, const std::string& file);
// Fills a page's list view "grid", which shrinks to fit a narrow screen.
GridPageDelegate* createPageGrid(engine::Node* root, engine::Size cell, int columns);

// The application's suspend work, which it sets at launch. The menus' ways to quit run it, then end the engine.
inline std::function<void()> suspendGame;
void quitGame();

// Makes it the current race and lets the player choose a vehicle for it.
void openGarageFor(std::unique_ptr<RaceInfo> race);
