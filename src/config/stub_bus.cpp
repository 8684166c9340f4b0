// Stand-in for the serial port: the port number from [Seriale 1] "COM" and an
// open that only checks that the port's device can be opened.
#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>

#include "bus/porta.h"
#include "config/ini.h"
#include "platform/numeri.h"

int16_t NumeroPorta() {
    int16_t n = 1;
    if (!ArrotondaInt16(Val(LeggiIni("Seriale 1", "COM", "1")), n)) n = 1;
    return n;
}

bool ApriPorta(bool apri) {
    if (!apri) return true;
    const int n = NumeroPorta();
    QByteArray dispositivo = qgetenv(("SUPERVISORE_COM" + QByteArray::number(n)).constData());
    if (dispositivo.isEmpty()) dispositivo = "/dev/ttyS" + QByteArray::number(n - 1);
    const int fd = ::open(dispositivo.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}
