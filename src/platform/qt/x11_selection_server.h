// Serves a large UTF-8 text held on the X11 clipboard to a paste, in
// chunks small enough for the X server.
//
// Qt sends a text larger than one request in chunks as large as the server
// allows (16 MB where it has big requests), which the server takes in at a
// cost far above the bytes': the paste of a million names (17 MB) cost Xvfb
// 0.13 s of CPU so, and 0.05 s in chunks of 1 MB (smaller chunks cost more
// round trips than they save). This filter answers the UTF-8 requests for
// the text itself, from the bytes it was given, and leaves every other
// request (the targets, other encodings, another text) to Qt.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QElapsedTimer>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <vector>

class QMimeData;

namespace sorvanta {

class X11SelectionServer : public QAbstractNativeEventFilter {
public:
    // Each chunk sent to a pasting client, where the server takes a request
    // that large.
    static constexpr qsizetype kChunkBytes = 1024 * 1024;

    // A server on the application's X connection, filtering its events
    // while it lives; none on any other platform.
    static std::unique_ptr<X11SelectionServer> forApplication();
    ~X11SelectionServer() override;

    // `utf8` is what `owner` (the clipboard's data, as Qt holds it) gives:
    // served while the clipboard still holds that object. A text that fits
    // in one request is left to Qt, which sends it in one piece: cheaper
    // than chunks at that size (1.7 MB: 0.02 s a paste, 0.03 s in chunks).
    void serve(const QByteArray& utf8, QMimeData* owner);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    explicit X11SelectionServer(void* connection);

    // One paste under way: the requestor's property, filled chunk by chunk.
    struct Transfer {
        std::uint32_t window = 0;
        std::uint32_t property = 0;
        std::uint32_t type = 0; // the target asked for
        QByteArray bytes;
        qsizetype sent = 0;
        QElapsedTimer lastStep;
    };

    bool answerRequest(const void* event);
    bool sendNext(std::uint32_t window, std::uint32_t property, std::uint8_t state);
    void dropStalled();
    void internAtoms(); // once, when a text to serve first comes

    void* connection_; // xcb_connection_t
    qsizetype oneRequestBytes_ = 0;
    qsizetype chunkBytes_ = kChunkBytes;
    std::uint32_t clipboardAtom_ = 0, incrAtom_ = 0;
    std::vector<std::uint32_t> textTargets_; // the UTF-8 targets served here
    QByteArray bytes_;
    QPointer<QMimeData> owner_;
    std::vector<Transfer> transfers_;
};

} // namespace sorvanta
