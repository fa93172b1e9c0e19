#include "shell/dialogs/about_form.h"

#include "shell/dialogs/program_picture.h"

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
    picture->setPixmap(ProgramPicture(PictureSize));
    picture->setFixedSize(PictureSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);

    // Over the picture, not in the layout: under the subtitle, in its colour, where the
    // dark picture leaves it readable.
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(12);
    font.setBold(true);
    FVersionLabel->setFont(font);
    QPalette light = FVersionLabel->palette();
    light.setColor(QPalette::WindowText, QColor(0xd6, 0xec, 0xff));
    FVersionLabel->setPalette(light);
    FVersionLabel->setText(QStringLiteral("version: ") + QText(FileVersion()));
    FVersionLabel->adjustSize();
    FVersionLabel->move(30, 160);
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
