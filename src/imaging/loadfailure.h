#pragma once

class QWidget;

namespace imaging {

// After a picture file the user chose did not load: tells the user why, when
// the image library knows (a picture too large, with its name and size).
// TRUE when it told.
bool explainFailedLoad(QWidget* owner);

}  // namespace imaging
