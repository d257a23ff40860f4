#pragma once
// Pictures of image controls, drawn rather than shipped as files.
#include <string>

#include <QPixmap>

namespace moltra::gui {

// The picture named by an image control's resource; a picture of the
// program's name for a resource it does not know.
QPixmap drawPicture(const std::string& resource);

}  // namespace moltra::gui
