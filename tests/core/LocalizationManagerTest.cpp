/*
 * Tests the translation of texts by key, first with a small file and labels made on the spot, then
 * over the shipped languages and screens. A key without a translation comes back as itself, and
 * the checks use that to detect a missing one. The manager is shared, so the language chosen in it
 * lasts until it is set again.
 */
#include "core/LocalizationManager.h"

#include "engine/io/Files.h"
#include "engine/layout/Layouts.h"
#include "engine/scene/Label.h"
#include "tests/support/ContentTest.h"

#include <regex>

using namespace engine;
using Localization = ContentTest;

TEST_F(Localization, ReadsEntriesAndFallsBackToTheKey)
{
    // The entries cover an empty header key, a comment, both kinds of line ending, strings
    // continued on the next line, an empty translation and keywords without strings. The last one
    // ends without a line break and must leave "Sail" in place.
    writeAsset("translations/pirate.po", "msgid \"\"\nmsgstr \"header\"\n\n"
                                         "# comment\r\nmsgid \"Play\"\r\nmsgstr \"Sail\"\r\n\r\n"
                                         "msgid \"Two\\n\"\n\"lines\"\nmsgstr \"Both \"\n\"decks\"\n\n"
                                         "msgid \"Untranslated\"\nmsgstr \"\"\n\n"
                                         "msgid\nmsgstr\n\n"
                                         "msgid \"Play\"\nmsgstr \"An unclosed entry replaces none\"");
    LocalizationManager* manager = LocalizationManager::getInstance();
    manager->setLanguage(Language::Pirate);
    EXPECT_EQ(localized("Play"), "Sail");
    EXPECT_EQ(localized("Two\nlines"), "Both decks");
    EXPECT_EQ(localized("Untranslated"), "Untranslated");
    // The header is stored under the empty key in the file, but its text must not come out as a
    // translation.
    EXPECT_STREQ(manager->localize(""), "");

    // A number that stands for no language falls back to English.
    manager->setLanguage(static_cast<Language>(7));
    EXPECT_EQ(manager->getLanguage(), Language::English);
    EXPECT_EQ(localized("Play"), "Play");
}

TEST_F(Localization, TranslatesOnlyMarkedLabels)
{
    Node* root = Node::create();
    Label* plain = make<Label>();
    Label* marked = make<Label>();
    root->addChild(plain);
    // The marked label sits below an unmarked one, so the walk must descend through labels that it
    // leaves alone.
    plain->addChild(marked);
    plain->setText("Play");
    marked->setText("Play");
    marked->setCustomProperty("localize");
    LocalizationManager::getInstance()->addStringToDictionary("Play", "Sail");
    LocalizationManager::getInstance()->localizeTextNodes(root);
    EXPECT_EQ(plain->getText(), "Play");
    EXPECT_EQ(marked->getText(), "Sail");
}

// Some texts are used as printf formats.
TEST_F(Localization, ShippedTranslationsKeepTheirFields)
{
    // Matches entries whose key and translation each fit on one line; those continued over several
    // lines are not compared.
    const std::regex entry("msgid \"(.*)\"\nmsgstr \"(.*)\"");
    // Keeps each percent sign with the character after it and drops the rest, so "Won %d of %s"
    // becomes "%d%s". The order of the fields counts as well, since printf takes its arguments in
    // order.
    const auto fieldsOf = [](const std::string& text) { return std::regex_replace(text, std::regex("(%.)|."), "$1"); };
    for (const auto& language : LocalizationManager::sLanguages) {
        const std::string po = files().read(language.file);
        for (std::sregex_iterator match(po.begin(), po.end(), entry), end; match != end; ++match)
            EXPECT_EQ(fieldsOf((*match)[2]), fieldsOf((*match)[1])) << (*match)[1];
    }
}

// Names of places, cups and vehicles come from the content, not from a screen, so every text that a screen marks is
// worded for the second language.
TEST_F(Localization, EveryMarkedTextOfTheShippedScreensIsTranslated)
{
    LocalizationManager& manager = *LocalizationManager::getInstance();
    manager.setLanguage(Language::Pirate);
    // A std::function lets the lambda call itself by name.
    std::function<void(const std::string&, Node*)> expectTranslated = [&](const std::string& file, Node* node) {
        for (Node* child : node->getChildren()) {
            const auto* label = dynamic_cast<Label*>(child);
            if (label && !label->getCustomProperty().empty() && !label->getText().empty()) {
                // An untranslated text comes back unchanged, so a translation that equals its key
                // fails here too.
                EXPECT_NE(manager.localize(label->getText()), label->getText()) << file;
            }
            expectTranslated(file, child);
        }
    };
    int screens = 0;
    for (const std::string& file : files().list("ui/panelkit")) {
        if (!file.ends_with(".csb"))
            continue;
        Handle<Node> root(layouts().load(file));
        ASSERT_TRUE(root) << file;
        expectTranslated(file, root.get());
        ++screens;
    }
    // Without this, a moved or empty folder would let the test pass with nothing checked.
    EXPECT_GT(screens, 50);
    manager.setLanguage(Language::English);
}
