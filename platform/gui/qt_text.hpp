// The program's texts (UTF-8) as Qt's and back, for the toolkit layer and the windows.
#pragma once

#include <string>
#include <string_view>

#include <QString>

namespace plinmark {

inline QString toQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string fromQt(const QString& text) {
    return text.toStdString();
}

} // namespace plinmark
