#pragma once
// The TCP client control of a window: a host and a port, a connection, bytes
// handed over and a close. It works on the event loop: its state moves, and
// its Error event is raised, only while events are let in (DoEvents).
#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QTcpSocket;

class Winsock {
public:
    // The states of the control.
    enum : int {
        sckClosed = 0,
        sckOpen = 1,
        sckListening = 2,
        sckConnectionPending = 3,
        sckResolvingHost = 4,
        sckHostResolved = 5,
        sckConnecting = 6,
        sckConnected = 7,
        sckClosing = 8,
        sckError = 9,
    };
    // The protocols: only TCP is served.
    enum : int { sckTCPProtocol = 0, sckUDPProtocol = 1 };

    Winsock();
    ~Winsock();
    Winsock(const Winsock&) = delete;
    Winsock& operator=(const Winsock&) = delete;

    int Protocol = sckTCPProtocol;
    QString RemoteHost;
    int RemotePort = 0;  // 1..65535

    int State() const;
    // Starts connecting to RemoteHost:RemotePort; a connection still open is
    // dropped first. A port outside 1..65535 raises Error and connects nothing.
    void Connect();
    // Hands bytes over for sending (only while connected; false otherwise).
    bool SendData(const QByteArray& dati);
    // Bytes handed over and not yet taken by the system.
    qint64 BytesToWrite() const;
    // Ends the connection gracefully: the bytes handed over go first, then the
    // end of the connection; the state is sckClosing until that is done.
    void Close();
    // Drops the connection at once, bytes not yet written included.
    void Abort();

    // Raised with the error's number (the control's codes: 10061 refused,
    // 11001 host not found, 10060 timed out, ...) and its description. The
    // peer's own end of the connection is no error.
    std::function<void(int numero, const QString& descrizione)> Error;

private:
    QTcpSocket& Socket();
    std::unique_ptr<QTcpSocket> socket_;
    bool errore_ = false;
};
