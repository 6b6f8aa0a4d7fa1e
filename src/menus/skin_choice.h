// The legendary case's rarest prize: a free choice among its seven skins.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "model/looks.h"
#include "platform/handlers.h"
#include "platform/references.h"

namespace tapmoor {

class SkinChoice {
public:
    static constexpr std::size_t kSkinCount = 7;

    SkinChoice(Wardrobe& looks, const References& scene, const Handlers& handlers);

    /// Brings in the backdrop and then the skins, each once, as the reveal of this prize goes on.
    void offer(float revealSeconds);
    bool wasOffered() const { return stage_ == Stage::Offered; }
    bool coversScreen() const { return backSkirmersImage_.enabled(); }
    /// Ready for the next case.
    void reset();

private:
    enum class Stage { Waiting, Backdrop, Offered };

    void mark(std::size_t choice);
    void confirm();
    void showSkins(bool shown);
    void hide();

    Wardrobe& looks_;
    std::array<Image*, kSkinCount> icons_;
    std::array<Image*, kSkinCount> ownedMarks_;
    Image& backSkirmersImage_;
    Animator& backSkirmers_;
    Label& selectSkin_;
    Image& buttonSelectedSkirmer_;
    Image& chooseSkin_;
    Animator& chooseSkinAnimator_;

    Stage stage_ = Stage::Waiting;
    /// The marked skin.
    std::optional<std::size_t> skirmerMythic_;
};

}  // namespace tapmoor
