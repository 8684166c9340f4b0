/*
 * Turns a decimal comma into a point, e.g. "1,5" into "1.5".
 */
#include "config/cl_utility.h"

QString Cl_Utility::CambiaVirgola(const QString& ValueString) const {
    QString t = ValueString;
    const qsizetype i = t.indexOf(',');
    if (i >= 0) t[i] = '.';
    return t;
}
