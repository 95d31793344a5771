#pragma once

// The bindings that only show. One whose control is absent ignores its values, and a value of the wrong type is logged.

#include "client/ui/mvi/bindings/MviBindingBase.h"

namespace Engine {
class Graphic;
class Sprite;
}  // namespace Engine

namespace Kestrix::Sdk::UX::Mvi::Bindings {

/// Shows what it is bound to at once, also when that is the context item and not a member.
class MviDisplay : public MviBindingBase {
protected:
    void BindValue(const Value& item) override { ChangeValue({}, item); }
};

/// Sets the animator's parameter that is named like the member, from a bool, an int or a float.
class MviAnimator final : public MviDisplay {
public:
    static void Describe(TypeBuilder<MviAnimator>& type);

private:
    void Changed(const Value& oldValue, const Value& newValue) override;
};

class MviColor final : public MviDisplay {
public:
    static void Describe(TypeBuilder<MviColor>& type);

private:
    void Changed(const Value& oldValue, const Value& newValue) override;
};

/// Hides graphics for null and for whatever reads "false".
class MviGraphicVisibility final : public MviDisplay {
public:
    static void Describe(TypeBuilder<MviGraphicVisibility>& type);

    /// Also those below it, except where another of its kind takes over.
    bool AffectChildren = false;

private:
    void InitializeBinding() override;
    void Changed(const Value& oldValue, const Value& newValue) override;

    List<Handle<Engine::Graphic>> _components;
};

class MviImage final : public MviDisplay {
public:
    static void Describe(TypeBuilder<MviImage>& type);

    /// Null brings the authored sprite back instead of hiding the image.
    bool PreserveDefaultSprite = false;

private:
    void InitializeBinding() override;
    void Changed(const Value& oldValue, const Value& newValue) override;

    Optional<Shared<Engine::Sprite>> _preservedSprite;
};

class MviRawImage final : public MviDisplay {
public:
    static void Describe(TypeBuilder<MviRawImage>& type);

private:
    void Changed(const Value& oldValue, const Value& newValue) override;
};

/// Of a button.
class MviInteractable final : public MviDisplay {
public:
    static void Describe(TypeBuilder<MviInteractable>& type);

private:
    void Changed(const Value& oldValue, const Value& newValue) override;
};

class MviSlider final : public MviDisplay {
public:
    static void Describe(TypeBuilder<MviSlider>& type);

    float MaxValue = 1;
    float MinValue = 0;

private:
    void Changed(const Value& oldValue, const Value& newValue) override;
};

}  // namespace Kestrix::Sdk::UX::Mvi::Bindings
