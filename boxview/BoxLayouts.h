#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <vector>

class QPainter;

namespace Pindeck::BoxLayouts {

// The design space the box pictures are drawn in: the buttons' positions are the top-left
// corners of 85-pixel buttons in these coordinates.
inline constexpr QSizeF kDesignSize{1280, 720};
inline constexpr double kButtonSize = 85;

// Where the main page draws the box buttons of a model, in slot order: the 10-button layout for
// models 0 to 3 (and when no profile is active), the Tav-14 and Dex-14 layouts for 4 and 5, none
// for any other number.
const std::vector<QPointF>& MainPagePositions(std::int32_t model);
// The same for the key-binding page, which places its box differently.
const std::vector<QPointF>& KeyPagePositions(std::int32_t model);
// The same for the profile builder (layouts A, B and C).
const std::vector<QPointF>& BuilderPositions(std::int32_t model);

// The rectangle of the deck PaintDeck draws for these positions, and the view around it that the
// pages without a background picture show (the deck with a margin).
QRectF DeckRect(const std::vector<QPointF>& positions);
QRectF DeckView(const std::vector<QPointF>& positions);

// The body of a box under buttons at these positions, for the pages that draw the box without a
// background picture: one rounded deck around the buttons, in design coordinates.
void PaintDeck(QPainter& painter, const std::vector<QPointF>& positions);

}  // namespace Pindeck::BoxLayouts
