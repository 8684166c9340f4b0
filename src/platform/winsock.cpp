/*
 * Wraps a QTcpSocket made on first use, mapping its states to the control's numbers and its errors
 * to the control's codes through the Error callback. The errore_ flag, set by each reported error
 * and cleared by Connect, lets State tell an unconnected socket after a failure (sckError) from
 * one never used or closed (sckClosed).
 */
#include "platform/winsock.h"

#include <QTcpSocket>

namespace {
// The control's error numbers for the errors of the system.
int NumeroErrore(QAbstractSocket::SocketError e) {
    switch (e) {
    case QAbstractSocket::ConnectionRefusedError: return 10061;
    case QAbstractSocket::HostNotFoundError: return 11001;
    case QAbstractSocket::SocketTimeoutError: return 10060;
    case QAbstractSocket::NetworkError: return 10051;
    case QAbstractSocket::SocketAccessError: return 10013;
    case QAbstractSocket::SocketResourceError: return 10055;
    case QAbstractSocket::AddressInUseError: return 10048;
    case QAbstractSocket::UnsupportedSocketOperationError: return 10043;
    case QAbstractSocket::UnfinishedSocketOperationError: return 10036;
    default: return 40006;  // wrong protocol or connection state
    }
}
}  // namespace

Winsock::Winsock() = default;
Winsock::~Winsock() = default;

QTcpSocket& Winsock::Socket() {
    if (!socket_) {
        socket_ = std::make_unique<QTcpSocket>();
        QObject::connect(socket_.get(), &QAbstractSocket::errorOccurred, [this](QAbstractSocket::SocketError e) {
            // The peer ending the connection is not reported and leaves errore_ unchanged.
            if (e == QAbstractSocket::RemoteHostClosedError) return;
            errore_ = true;
            if (Error) Error(NumeroErrore(e), socket_->errorString());
        });
    }
    return *socket_;
}

int Winsock::State() const {
    // Before the first use there is no socket, which reads as closed.
    if (!socket_) return sckClosed;
    switch (socket_->state()) {
    case QAbstractSocket::HostLookupState: return sckResolvingHost;
    case QAbstractSocket::ConnectingState: return sckConnecting;
    case QAbstractSocket::ConnectedState: return sckConnected;
    case QAbstractSocket::ClosingState: return sckClosing;
    case QAbstractSocket::BoundState: return sckOpen;
    case QAbstractSocket::ListeningState: return sckListening;
    case QAbstractSocket::UnconnectedState: return errore_ ? sckError : sckClosed;
    }
    return sckClosed;
}

void Winsock::Connect() {
    QTcpSocket& s = Socket();
    // Drops any earlier connection or attempt, so connectToHost starts from the unconnected state.
    if (s.state() != QAbstractSocket::UnconnectedState) s.abort();
    errore_ = false;
    // Bad arguments fail at once, before any event: State then reads sckError and Error gets
    // 10014.
    if (Protocol != sckTCPProtocol || RemotePort < 1 || RemotePort > 65535) {
        errore_ = true;
        if (Error) Error(10014, QStringLiteral("Invalid argument"));
        return;
    }
    s.connectToHost(RemoteHost, static_cast<quint16>(RemotePort));
}

bool Winsock::SendData(const QByteArray& dati) {
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) return false;
    // A short write reports false.
    if (socket_->write(dati) != dati.size()) return false;
    socket_->flush();
    return true;
}

qint64 Winsock::BytesToWrite() const { return socket_ ? socket_->bytesToWrite() : 0; }

void Winsock::Close() {
    if (!socket_) return;
    // Pending bytes are pushed to the system before the close is asked for.
    if (socket_->state() == QAbstractSocket::ConnectedState) socket_->flush();
    socket_->disconnectFromHost();
}

void Winsock::Abort() {
    if (socket_) socket_->abort();
}
