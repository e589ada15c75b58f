#pragma once

// Small steps that several menus take.

#include "core/screens/Screen.h"

class CustomButton;
class GridPageDelegate;
class RaceInfo;
class ScrollViewCarousel;
enum class NotificationCategory;

// As onClick, with another sound than the usual; the empty name is silence.
CustomButton* onClickWithSound(engine::Node* root, const std::string& name, const std::string& sound,
                               std::function<void()> callback);
// So that a drag which starts on the widget still scrolls the list behind it.
void letTouchesThrough(engine::Widget* widget);
// Puts a count bubble on the button's upper right corner.
engine::Node* addBadge(engine::Node* button, NotificationCategory category);
// Where a node's anchor lies on the screen.
engine::Vec2 screenPosition(const engine::Node* node);
// The badge of the league that holds this rank.
std::string leagueIcon(float rank);

// Turns the named scroll view into a carousel of pages, each as wide as the view.
std::unique_ptr<ScrollViewCarousel> createPager(engine::Node* root, const std::string& name);
// Gives a page of the main menu its layout, of the screen's size. Null when it cannot be loaded.
engine::Node* addPageLayout(engine::Node* page, const std::string& file);
// Fills a page's list view "grid", which shrinks to fit a narrow screen.
GridPageDelegate* createPageGrid(engine::Node* root, engine::Size cell, int columns);

// Makes it the current race and lets the player choose a vehicle for it.
void openGarageFor(std::unique_ptr<RaceInfo> race);
