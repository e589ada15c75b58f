#pragma once

#include "engine/ui/Widget.h"

namespace engine {

// A widget that takes touches from the start and shows whether it is pressed or disabled.
class Button : public Widget {
public:
    static Button* create() { return make<Button>(); }
    Button();

    // Without a pressed picture it zooms instead; without a disabled one it is greyed.
    void setImages(const std::string& normal, const std::string& pressed = {}, const std::string& disabled = {});
    void setNormalImage(const std::string& name) { setImages(name, pressedImage, disabledImage); }
    bool hasPressedImage() const { return !pressedImage.empty(); }
    // By how much the picture grows while it is pressed; 0 switches that off.
    void setPressedZoom(float fraction) { pressedZoom = fraction; }

    void setEnabled(bool value) override;
    void draw(Renderer& renderer, const Mat4& transform, DrawFlags flags) override;

protected:
    void onPressedState() override { showState(); }
    void onNormalState() override { showState(); }

private:
    void showState();

    std::string normalImage;
    std::string pressedImage;
    std::string disabledImage;
    float pressedZoom = 0.1f;
};

} // namespace engine
