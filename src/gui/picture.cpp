#include "gui/picture.h"

#include <array>

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace moltra::gui {

namespace {

QPixmap nameplate(bool withGenotypes) {
    const int width = 320;
    const int height = withGenotypes ? 110 : 70;
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(232, 240, 250));
    sky.setColorAt(1, QColor(196, 214, 236));
    p.setPen(QColor(120, 140, 170));
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 8, 8);

    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(34);
    p.setFont(font);
    p.setPen(QColor(24, 48, 96));
    p.drawText(QRect(0, 6, width, 44), Qt::AlignCenter, QStringLiteral("MOLTRA"));
    if (!withGenotypes) return pixmap;

    // A strip of diploid genotypes: two allele bars per locus.
    constexpr std::array<QRgb, 6> kAlleles = {0xd9534f, 0xf0ad4e, 0x5cb85c, 0x5bc0de, 0x337ab7, 0x9b59b6};
    const int loci = 12;
    const int cell = (width - 40) / loci;
    for (int locus = 0; locus < loci; ++locus) {
        for (int copy = 0; copy < 2; ++copy) {
            QColor c = QColor::fromRgb(kAlleles[static_cast<std::size_t>((locus * 5 + copy * 3 + locus / 3) % 6)]);
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawRoundedRect(QRectF(20 + locus * cell + 2, 60 + copy * 20, cell - 4, 14), 3, 3);
        }
    }
    return pixmap;
}

}  // namespace

QPixmap drawPicture(const std::string& resource) { return nameplate(resource == "logo"); }

QIcon buttonPicture(const std::string& resource, const QStyle& style) {
    if (resource == "newFolder") return style.standardIcon(QStyle::SP_FileDialogNewFolder);
    if (resource == "delete") return style.standardIcon(QStyle::SP_TrashIcon);
    return {};
}

}  // namespace moltra::gui
