#include "BoxLayouts.h"

#include <QPainter>
#include <optional>

#include "engine/BoxModelTable.h"

namespace Pindeck::BoxLayouts {
namespace {

// Where the buttons of each drawing of the box stand on one page.
struct ModelLayouts {
    std::vector<QPointF> tenButtons;
    std::vector<QPointF> tav14;
    std::vector<QPointF> dex14;

    const std::vector<QPointF>& For(Tambo::BoxLayout layout) const {
        switch (layout) {
            case Tambo::BoxLayout::kTav14:
                return tav14;
            case Tambo::BoxLayout::kDex14:
                return dex14;
            case Tambo::BoxLayout::kTenButtons:
                break;
        }
        return tenButtons;
    }
    // The layout of a model; none for an unknown model number.
    const std::vector<QPointF>& ForModel(std::int32_t model) const {
        static const std::vector<QPointF> kNone;
        const std::optional<Tambo::BoxLayout> layout = Tambo::BoxModelTable::LayoutOf(model);
        return layout ? For(*layout) : kNone;
    }
};

// clang-format off
const ModelLayouts kMainPage{
    {{1010, 445}, {1010, 265}, {1010, 100}, {860, 100}, {710, 100},
     {560, 100}, {425, 250}, {425, 435}, {630, 495}, {800, 495}},
    {{400, 75}, {535, 75}, {876, 75}, {1020, 75}, {400, 236}, {535, 236}, {876, 236},
     {1020, 236}, {400, 400}, {1020, 400}, {696, 180}, {696, 280}, {620, 400}, {775, 400}},
    {{420, 120}, {605, 120}, {796, 120}, {980, 120}, {500, 205}, {605, 306}, {786, 306},
     {880, 205}, {480, 350}, {920, 350}, {696, 210}, {696, 375}, {575, 460}, {820, 460}},
};

const ModelLayouts kKeyPage{
    {{1120, 445}, {1120, 260}, {1120, 125}, {990, 125}, {845, 125},
     {700, 125}, {570, 260}, {570, 430}, {785, 490}, {920, 490}},
    {{540, 160}, {675, 160}, {986, 160}, {1130, 160}, {540, 296}, {675, 296}, {986, 296},
     {1130, 296}, {540, 460}, {1130, 460}, {836, 240}, {836, 340}, {760, 460}, {915, 460}},
    {{570, 130}, {755, 130}, {946, 130}, {1130, 130}, {650, 205}, {755, 306}, {936, 306},
     {1030, 205}, {630, 350}, {1070, 350}, {846, 225}, {846, 375}, {725, 460}, {970, 460}},
};

// The builder's layouts A (10 buttons) and C (Dex-14) are the key-binding page's; only its
// Tav-14 layout (B) stands a little higher.
const ModelLayouts kBuilder{
    kKeyPage.tenButtons,
    {{540, 115}, {675, 115}, {986, 115}, {1130, 115}, {540, 251}, {675, 251}, {986, 251},
     {1130, 251}, {540, 415}, {1130, 415}, {836, 195}, {836, 295}, {760, 415}, {915, 415}},
    kKeyPage.dex14,
};
// clang-format on

}  // namespace

const std::vector<QPointF>& MainPagePositions(std::int32_t model) {
    return kMainPage.ForModel(model);
}

const std::vector<QPointF>& KeyPagePositions(std::int32_t model) {
    return kKeyPage.ForModel(model);
}

const std::vector<QPointF>& BuilderPositions(std::int32_t model) {
    // Layout A serves every configuration that is not a fourteen-button model, unknown ones too.
    return kBuilder.For(
        Tambo::BoxModelTable::LayoutOf(model).value_or(Tambo::BoxLayout::kTenButtons));
}

QRectF DeckRect(const std::vector<QPointF>& positions) {
    QRectF deck;
    for (const QPointF& position : positions) {
        deck |= QRectF(position, QSizeF(kButtonSize, kButtonSize));
    }
    return deck.isEmpty() ? deck : deck.adjusted(-36, -36, 36, 36);
}

QRectF DeckView(const std::vector<QPointF>& positions) {
    const QRectF deck = DeckRect(positions);
    return deck.isEmpty() ? QRectF(QPointF(0, 0), kDesignSize) : deck.adjusted(-24, -24, 24, 24);
}

void PaintDeck(QPainter& painter, const std::vector<QPointF>& positions) {
    const QRectF deck = DeckRect(positions);
    if (deck.isEmpty()) {
        return;
    }
    QLinearGradient fill(deck.topLeft(), deck.bottomLeft());
    fill.setColorAt(0, QColor(0x3a, 0x3f, 0x46));
    fill.setColorAt(1, QColor(0x25, 0x29, 0x2e));
    painter.setPen(QPen(QColor(0x5a, 0x61, 0x6a), 3));
    painter.setBrush(fill);
    painter.drawRoundedRect(deck, 28, 28);
}

}  // namespace Pindeck::BoxLayouts
