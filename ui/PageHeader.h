#pragma once

#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace Pindeck {

// The row a page of settings opens with: its Back button, Pindeck's mark and the page's title.
QHBoxLayout* MakePageHeader(QWidget* page, QPushButton* back, const QString& title);

}  // namespace Pindeck
