#include "PageHeader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "PindeckLogo.h"

namespace Pindeck {

QHBoxLayout* MakePageHeader(QWidget* page, QPushButton* back, const QString& title) {
    auto* header = new QHBoxLayout;
    auto* logo = new QLabel(page);
    logo->setPixmap(PindeckLogo(40, page->devicePixelRatioF()));
    auto* heading = new QLabel(title, page);
    heading->setObjectName("PageTitle");
    header->addWidget(back);
    header->addSpacing(12);
    header->addWidget(logo);
    header->addWidget(heading, 1);
    return header;
}

}  // namespace Pindeck
