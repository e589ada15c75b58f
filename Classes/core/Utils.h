#pragma once

#include "engine/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
class Label;
class Node;
class Sprite;
class Texture;
class Widget;
namespace rube {
struct Image;
}
} // namespace engine

class b2Body;
class GameStatus;
struct b2Vec2;
struct RampedRange;

// Small services that the whole game uses; their definitions are in utils/, by topic. Main thread only.
class Utils {
public:
    Utils() = delete;

    // Courses and ghosts depend on the exact numbers, so the draws use formulas of their own: the standard
    // distributions differ between libraries. Equal bounds give that bound without a draw.
    class Random {
    public:
        // Seeded from the time.
        Random();
        explicit Random(std::uint32_t value) : twister(value) {}

        void seed(std::uint32_t value) { twister.seed(value); }
        void discard(unsigned draws) { twister.discard(draws); }

        int operator()(int low, int high);          // in [low, high]
        float operator()(float low, float high);    // in [low, high)
        double operator()(double low, double high); // in [low, high]
        bool operator()(float probability);

    private:
        std::mt19937 twister;
    };

    // Text. Each of the first two writes into a buffer of its own (1024 and 128 bytes) that its next call reuses.
    static const char* makeString(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static const char* makeShortString(const char* format, ...) __attribute__((format(printf, 1, 2)));
    template <typename T>
    static std::string to_string(const T& value)
    {
        std::ostringstream stream;
        stream << std::boolalpha << value;
        return stream.str();
    }
    static std::string formatNumber(long value);                                    // 1 000 000
    static std::string formatTime(float seconds, bool showMillis, bool forceHours); // 1:05.500
    static std::string formatDeltaTime(float seconds);                              // +5.250
    static std::string formatToMinSec(float seconds);                               // 1min 01s
    static std::string formatToHourMin(float seconds);                              // 1h 00 min
    static std::string createPositionString(int position);                          // 1st
    static std::string trimWhitespace(const std::string& text);
    static void stringReplaceAll(std::string& text, const std::string& from, const std::string& to);
    static void parseStringTokens(std::string text, const std::string& delimiter, std::vector<std::string>& tokens);
    static std::string getImageFileName(const std::string& name, const std::string& suffix);
    // Without folder and extension.
    static std::string getBaseName(const std::string& path);
    // The wide characters are UTF-16 code units. Invalid input turns into replacement characters.
    static std::wstring toUtf16(const std::string& text);
    static std::string toUtf8(const std::wstring& text);
    static std::string getMarketLink();

    // Unix time in seconds. All but the first follow the server's clock, and days are UTC days.
    static long getLocalTimeStampNow();
    static long getTimeStampNow();
    static long getSecondsFrom(long timeStamp);
    static long getDayTimeStamp();
    // Unique for each day, but not in order.
    static int getDay();
    static int getDaySecondsLeft();
    static void setServerTimeOffset(long seconds);
    static long getServerTimeOffset();

    // Nodes. A search takes a direct child first, then the first subtree that has the name. Those that return the node
    // give null, and do nothing, when there is none of that name and kind.
    static engine::Node* findChildByName(engine::Node* node, const std::string& name);
    template <typename T>
    static T* findChildByName(engine::Node* node, const std::string& name)
    {
        return dynamic_cast<T*>(findChildByName(node, name));
    }
    static void foreachNodeWithName(engine::Node* node, const std::string& name,
                                    const std::function<void(engine::Node*)>& visit);
    static engine::Label* findAndSetText(engine::Node* node, const std::string& name, const std::string& text);
    static engine::Sprite* findAndSetSprite(engine::Node* node, const std::string& name, const std::string& image);
    static void swapSprite(engine::Node* node, const std::string& name, const std::string& image);
    static engine::Widget* findAndSetButtonListener(engine::Node* node, const std::string& name,
                                                    std::function<void()> onClick);
    static engine::Node* findAndSetVisible(engine::Node* node, const std::string& name, bool visible);
    // The atlas frame of that name, else the file; with neither, nothing changes.
    static void setTextureOrFrame(engine::Sprite* sprite, const std::string& image);
    static void setTexture(engine::Sprite* sprite, engine::Texture* texture);
    // Sizes the node to hold its children, symmetrically about its origin.
    static void calculateContentSize(engine::Node* node);
    static void scaleToParent(const engine::Node* reference, engine::Node* node);

    // Arithmetic
    static float smoothstep(float x, float edge0, float edge1);
    static float getRampedWeight(float weight, float x, const RampedRange& range);
    // The sum of the upgrade levels in use, over all vehicles.
    static int getUpgradeCount(const std::shared_ptr<const GameStatus>& career);

    // Physics
    static void setSensor(b2Body* body, bool sensor);
    static void setCollisionFilter(b2Body* body, std::uint16_t category, std::uint16_t mask);
    static engine::Vec2 toVec2(const b2Vec2& vector);
    static b2Vec2 tob2Vec2(const engine::Vec2& vector);
    static engine::Vec2 getImagePosition(const engine::rube::Image& image, const b2Body* body);
    // Places and scales the sprite, in world units, as the scene shows the image. The body may be null.
    static void positionRubeSprite(engine::Sprite* sprite, const engine::rube::Image& image, const b2Body* body);
    // A picture of a scene that the RubeManager holds: one sprite for each image, in world units. Defined beside the
    // RubeManager, in content/vehicles/VehicleResources.cpp.
    static engine::Node* createRubeSprites(const std::string& sceneName);

    // The zlib format; the caller frees `out` with free(). Compressing gives 0 on success, decompressing gives 1.
    static int compressData(const void* bytes, std::size_t length, unsigned char*& out, std::size_t& outLength);
    static int decompressData(const void* bytes, std::size_t length, unsigned char*& out, std::size_t& outLength);

    // Files. A scrambled one starts with "QJZ" and is unscrambled when read. A missing one is a content error.
    static std::string getFileContents(const std::string& name);
    static void saveFileContents(const std::string& path, const std::string& text, bool scrambled);
    static void foreachFile(const std::string& folder, const std::function<void(const std::string&)>& visit);
    static void checkFileExists(const std::string& path, const std::string& context);
};

long getLocalTimeStampNow();
void foreachNodeWithName(engine::Node* node, const std::string& name, const std::function<void(engine::Node*)>& visit);
