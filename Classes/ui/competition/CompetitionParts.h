#pragma once

// The screens on which a player meets others.
//
//   cups/          the main menu's cups page, its rows, and the rank that moves after a cup
//   leagues/       popups about leagues
//   leaderboards/  a track's leaderboard, and the ranking box that leads to it
//   tournaments/, challenges/  whole, but no menu leads to them yet
//
// Their layouts are in assets/layouts/competition/. This header holds the small steps that several of them take.

#include "core/screens/Screen.h"

class GridPageDelegate;

// The cells of the cups and challenges pages.
constexpr engine::Size kPageCell{280, 230};
constexpr int kPageColumns = 3;
constexpr float kPageEndSpace = 100;
constexpr float kSlowFadeSeconds = 1;

// Hours and minutes, and seconds for the last minute.
std::string formatTimer(float seconds);

// A widget of the layout's size that holds it, for lists and grids.
engine::Widget* createLayoutWidget(const std::string& file);
// A row with a section's title.
void addGridHeader(GridPageDelegate* grid, const std::string& title, bool withPanel);
// A picture that is stretched to that size.
engine::Widget* createImage(const std::string& image, engine::Size size);
// Runs the callback when a press on the widget ends, and makes the widget swell while it lasts.
void onBouncingClick(engine::Node* root, const std::string& name, std::function<void()> callback);

// Covers a page with its "offlineBlocker" whenever it is on stage without the game server.
void blockWhileOffline(engine::Node* page);
// Lays the page's layout over the whole tab, as root, with a grid of the page cells on it that is covered while
// offline; null when the layout or its "grid" is missing.
GridPageDelegate* addCompetitionPage(engine::Widget* tab, const std::string& file, engine::Node*& root);
// While the scene is on stage, shows the connecting popup when the server goes, and calls back when it returns.
void watchConnection(engine::Node* scene, std::function<void()> onConnected);
// Adds a popup to the scene that holds the node.
void addToSceneOf(const engine::Node* node, engine::Node* popup, int zOrder = 0);
// Removes the old spinner, if any, and returns a new one in the middle of the parent.
engine::Node* replaceSpinner(engine::Node* old, engine::Node* parent);
// As onClick, for a way out of a popup: it has the sound of closing, and a finger that slips still presses it.
void onDismissClick(engine::Node* root, const std::string& name, std::function<void()> callback);
