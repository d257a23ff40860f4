#pragma once
// Pictures of image controls, drawn rather than shipped as files.
#include <string>

#include <QIcon>
#include <QPixmap>
#include <QStyle>

namespace moltra::gui {

// The picture named by an image control's resource; a picture of the
// program's name for a resource it does not know.
QPixmap drawPicture(const std::string& resource);
// The picture of a button, from the style's own icons; an empty icon for a
// resource it does not know.
QIcon buttonPicture(const std::string& resource, const QStyle& style);

}  // namespace moltra::gui
