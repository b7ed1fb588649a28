#include "platform/qt/x11_selection_server.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <xcb/xcb.h>

#include <algorithm>
#include <iterator>
#include <cstring>

namespace sorvanta {

namespace {

xcb_connection_t* xcb(void* connection)
{
    return static_cast<xcb_connection_t*>(connection);
}

// A pasting client that stops reading is given up after this long, as Qt
// gives up its own transfers.
constexpr qint64 kStalledMs = 5000;

} // namespace

std::unique_ptr<X11SelectionServer> X11SelectionServer::forApplication()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return nullptr;
    std::unique_ptr<X11SelectionServer> server(new X11SelectionServer(x11->connection()));
    qGuiApp->installNativeEventFilter(server.get());
    return server;
}

X11SelectionServer::~X11SelectionServer() = default; // the filter removes itself

X11SelectionServer::X11SelectionServer(void* connection) : connection_(connection)
{
    // No larger than one request may be: the request's own 24 bytes, and 4
    // more for a big request's length. Known since the connection was made.
    oneRequestBytes_ = qsizetype(xcb_get_maximum_request_length(xcb(connection))) * 4 - 28;
    chunkBytes_ = std::min(kChunkBytes, oneRequestBytes_);
}

void X11SelectionServer::internAtoms()
{
    if (clipboardAtom_ != 0)
        return;
    // Asked all at once, one round trip, and only once a text this large is
    // held: not on the way to the window's first paint.
    const char* names[] = {"CLIPBOARD", "INCR", "UTF8_STRING", "text/plain;charset=utf-8", "text/plain"};
    xcb_connection_t* c = xcb(connection_);
    xcb_intern_atom_cookie_t cookies[std::size(names)];
    for (std::size_t i = 0; i < std::size(names); ++i)
        cookies[i] = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    std::uint32_t atoms[std::size(names)];
    for (std::size_t i = 0; i < std::size(names); ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookies[i], nullptr);
        atoms[i] = reply ? reply->atom : std::uint32_t{XCB_ATOM_NONE};
        std::free(reply);
    }
    clipboardAtom_ = atoms[0];
    incrAtom_ = atoms[1];
    // The names under which Qt offers a text's UTF-8.
    for (std::size_t i = 2; i < std::size(names); ++i) {
        if (atoms[i] != XCB_ATOM_NONE)
            textTargets_.push_back(atoms[i]);
    }
}

void X11SelectionServer::serve(const QByteArray& utf8, QMimeData* owner)
{
    if (utf8.size() <= oneRequestBytes_) {
        bytes_.clear();
        owner_ = nullptr;
        return;
    }
    internAtoms();
    bytes_ = utf8; // shared, not copied
    owner_ = owner;
}

bool X11SelectionServer::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_SELECTION_REQUEST:
        return answerRequest(event);
    case XCB_PROPERTY_NOTIFY: {
        if (transfers_.empty())
            return false;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        return sendNext(notify->window, notify->atom, notify->state);
    }
    default:
        return false;
    }
}

bool X11SelectionServer::answerRequest(const void* message)
{
    const auto* request = static_cast<const xcb_selection_request_event_t*>(message);
    if (!owner_ || bytes_.isEmpty() || request->selection != clipboardAtom_ ||
        std::find(textTargets_.begin(), textTargets_.end(), request->target) == textTargets_.end())
        return false;
    // Only while the clipboard still holds the text these bytes are: Qt
    // answers for whatever replaced it.
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->ownsClipboard() || clipboard->mimeData(QClipboard::Clipboard) != owner_.data())
        return false;
    dropStalled();
    xcb_connection_t* c = xcb(connection_);
    const std::uint32_t property = request->property != XCB_ATOM_NONE ? request->property : request->target;

    // Told of the property's deletions, each the requestor's call for the
    // next chunk.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, request->requestor, XCB_CW_EVENT_MASK, &mask);
    const std::uint32_t size = static_cast<std::uint32_t>(bytes_.size());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property, incrAtom_, 32, 1, &size);
    Transfer transfer;
    transfer.window = request->requestor;
    transfer.property = property;
    transfer.type = request->target;
    transfer.bytes = bytes_;
    transfer.lastStep.start();
    transfers_.push_back(std::move(transfer));

    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request->time;
    notify.requestor = request->requestor;
    notify.selection = request->selection;
    notify.target = request->target;
    notify.property = property;
    // xcb_send_event copies 32 bytes, the size of every X event.
    char sent[32] = {};
    static_assert(sizeof(notify) <= sizeof(sent));
    std::memcpy(sent, &notify, sizeof(notify));
    xcb_send_event(c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT, sent);
    xcb_flush(c);
    return true;
}

bool X11SelectionServer::sendNext(std::uint32_t window, std::uint32_t property, std::uint8_t state)
{
    const auto found = std::find_if(transfers_.begin(), transfers_.end(), [&](const Transfer& t) {
        return t.window == window && t.property == property;
    });
    if (found == transfers_.end())
        return false;
    if (state != XCB_PROPERTY_DELETE)
        return true; // our own chunk arriving
    xcb_connection_t* c = xcb(connection_);
    Transfer& transfer = *found;
    const qsizetype left = transfer.bytes.size() - transfer.sent;
    const qsizetype chunk = std::min(left, chunkBytes_);
    // The last one, of no bytes, ends the transfer.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, transfer.type, 8,
                        static_cast<std::uint32_t>(chunk), transfer.bytes.constData() + transfer.sent);
    transfer.sent += chunk;
    transfer.lastStep.restart();
    if (chunk == 0) {
        const std::uint32_t none = XCB_EVENT_MASK_NO_EVENT;
        xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &none);
        transfers_.erase(found);
    }
    xcb_flush(c);
    return true;
}

void X11SelectionServer::dropStalled()
{
    std::erase_if(transfers_, [](const Transfer& t) { return t.lastStep.elapsed() > kStalledMs; });
}

} // namespace sorvanta
