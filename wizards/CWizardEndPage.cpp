#include "wizards/CWizardEndPage.h"

#include "platform/ui/IsHighColourDisplay.h"
#include "wizards/CWizardPictures.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

CWizardEndPage::CWizardEndPage(uint8_t kind, const QString& title, const QString& text,
                               const QStringList& points, QWidget* parent)
    : CWizardPage(parent)
{
    setPixmap(QWizard::WatermarkPixmap, CWizardPictures::Watermark(kind, IsHighColourDisplay()));
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(12);
    font.setBold(true);
    titleLabel->setFont(font);
    auto* textLabel = new QLabel(text, this);
    textLabel->setObjectName(QStringLiteral("textLabel"));
    textLabel->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleLabel);
    layout->addSpacing(12);
    layout->addWidget(textLabel);
    if (!points.isEmpty()) {
        auto* list = new QGridLayout;
        list->setColumnStretch(1, 1);
        for (int i = 0; i < points.size(); ++i) {
            list->addWidget(new QLabel(QStringLiteral("o"), this), i, 0, Qt::AlignTop);
            auto* point = new QLabel(points[i], this);
            point->setObjectName(QStringLiteral("point%1").arg(i + 1));
            point->setWordWrap(true);
            list->addWidget(point, i, 1);
        }
        layout->addSpacing(6);
        layout->addLayout(list);
    }
    layout->addStretch();
}

int CWizardEndPage::nextId() const
{
    return m_bFinal ? -1 : CWizardPage::nextId();
}
