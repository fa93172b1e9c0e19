#include "shell/dialogs/about_form.h"

#include "platform/qt/images/image_list.h"

#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr QSize PictureSize(420, 260);

} // namespace

TAboutForm::TAboutForm(QWidget* parent)
    : TProgramDialog("AboutForm", QStringLiteral("Tulvo Morvane 정보"), parent)
    , FVersionLabel(Named(new QLabel(this), "VersionLabel"))
{
    auto* picture = Named(new QLabel(this), "ProductImage");
    picture->setPixmap(NamedPicture("Splash", PictureSize));
    picture->setFixedSize(PictureSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);

    // Over the picture, not in the layout.
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(9);
    font.setBold(true);
    FVersionLabel->setFont(font);
    QPalette teal = FVersionLabel->palette();
    teal.setColor(QPalette::WindowText, QColor(0, 128, 128));
    FVersionLabel->setPalette(teal);
    FVersionLabel->setText(QStringLiteral("version: ") + QText(FileVersion()));
    FVersionLabel->adjustSize();
    FVersionLabel->move(PictureSize.width() - FVersionLabel->width() - 12, PictureSize.height() - 22);
    FVersionLabel->raise();
    Finish("NLS\\ABOUT.LNG");
}

std::string TAboutForm::FileVersion()
{
    std::string version = MORVANE_FILE_VERSION;
    // Four numbers, as file versions are written.
    for (auto dots = std::count(version.begin(), version.end(), '.'); dots < 3; ++dots) {
        version += ".0";
    }
    return version;
}
