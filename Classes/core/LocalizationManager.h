#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <string>

namespace engine {
class Node;
}

// An index of LocalizationManager::sLanguages.
enum class Language { English, Pirate };

// Translates texts. The key is the English text as it stands in code, data and layouts.
class LocalizationManager {
public:
    struct LanguageInfo {
        Language id;
        const char* file;
        const char* code;
        const char* flagImage;
        const char* displayName;
    };
    static constexpr std::array<LanguageInfo, 2> sLanguages{{
        {Language::English, "translations/english.po", "en", "languages/english", "English"},
        {Language::Pirate, "translations/pirate.po", "xp", "languages/pirate", "Pirate"},
    }};

    // Where the chosen language is kept from run to run: the career points it at its own while it exists
    // (PlayerInfo::language).
    static inline int* careerLanguage = nullptr;
    // Asks the device for its language. The platform sets it when a host arrives, on whatever thread that is; until
    // then it is English.
    static inline std::atomic<std::string (*)()> deviceLanguageSource = nullptr;

    // Starts in the career's language, so the career must be initialised first.
    static LocalizationManager* getInstance();
    // The two-letter code.
    static std::string getDeviceLanguage();
    static Language getDefaultLanguage();

    Language getLanguage() const { return language; }
    // Texts that are already on screen stay as they are.
    void setLanguage(Language value);
    void addStringToDictionary(const std::string& key, const std::string& text);

    // The translation, valid until the language changes; without one, the argument itself.
    const std::string& localize(const std::string& key) const;
    const char* localize(const char* key) const;
    // Loads a layout and translates it. Null when it cannot be loaded.
    engine::Node* localizeStudioFile(const std::string& file) const;
    // Translates the labels below the node that have a custom property.
    void localizeTextNodes(engine::Node* node) const;

private:
    LocalizationManager();

    void readTranslations(const std::string& poText);

    Language language = Language::English;
    std::map<std::string, std::string, std::less<>> dictionary;
};

// Short for LocalizationManager::getInstance()->localize(key), and safe with a temporary key.
std::string localized(const std::string& key);
