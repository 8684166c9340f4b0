#pragma once
#include <QString>

class Cl_Utility {
public:
    // Turns the first comma of a text into a point; further commas stay.
    QString CambiaVirgola(const QString& ValueString) const;
};
