#ifndef GENERALUTIL_H
#define GENERALUTIL_H

#include <QColor>
#include <QString>

// Stateless helpers used program-wide. Split by concern:
//   generalutil.cpp         text, number and colour functions
//   generalutil_image.cpp   image tinting and painting functions
//   generalutil_window.cpp  window geometry and key functions
class GeneralUtil
{
public:
    GeneralUtil() = delete;

    // --- Text, number and colour functions (generalutil.cpp) ---

    // --- Image tinting and painting functions (generalutil_image.cpp) ---

    // --- Window geometry and key functions (generalutil_window.cpp) ---
};

#endif // GENERALUTIL_H
