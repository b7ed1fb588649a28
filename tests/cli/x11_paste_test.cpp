// The real program's window on a real X server (an Xvfb of the test's own),
// pasted from by another client as a paste does: the listing it fetches
// from the clipboard is the one `--list` writes, byte for byte, whether the
// text goes in one piece or in many chunks.
#include "../support/program_run.h"
#include "../support/temp_tree.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>

using namespace sorvanta::test;
using Clock = std::chrono::steady_clock;

namespace {

// An X server of the test's own, on a display number nobody uses.
class OwnXServer {
public:
    OwnXServer()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        for (int number = 170 + std::rand() % 400; number < 1000; ++number) {
            const std::string n = std::to_string(number);
            if (std::filesystem::exists(std::filesystem::path("/tmp/.X11-unix") / ("X" + n)) ||
                std::filesystem::exists(std::filesystem::path("/tmp") / (".X" + n + "-lock")))
                continue;
            display_ = std::string(":").append(n);
            break;
        }
        server_.start(xvfb,
                      {QString::fromStdString(display_), QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("800x600x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        // Up when it takes a client; the test's client stays connected so
        // that the server never resets between clients.
        const auto giveUp = Clock::now() + std::chrono::seconds(20);
        while (server_.state() != QProcess::NotRunning && Clock::now() < giveUp) {
            connection_ = xcb_connect(display_.c_str(), nullptr);
            if (!xcb_connection_has_error(connection_))
                return;
            xcb_disconnect(connection_);
            connection_ = nullptr;
            server_.waitForFinished(10); // gone, or 10 ms more to come up
        }
    }
    ~OwnXServer()
    {
        if (connection_)
            xcb_disconnect(connection_);
        server_.terminate();
        if (!server_.waitForFinished(5000))
            server_.kill();
        server_.waitForFinished();
    }
    xcb_connection_t* connection() const { return connection_; }
    const std::string& display() const { return display_; }

private:
    QProcess server_;
    std::string display_;
    xcb_connection_t* connection_ = nullptr;
};

xcb_atom_t atomNamed(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// Another client pasting: it asks for the clipboard as `target` and takes
// the text in as ICCCM says, in one property or chunk by chunk (INCR).
class Paster {
public:
    explicit Paster(xcb_connection_t* c) : c_(c)
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        window_ = xcb_generate_id(c);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &mask);
        clipboard_ = atomNamed(c, "CLIPBOARD");
        incr_ = atomNamed(c, "INCR");
        property_ = atomNamed(c, "SORVANTA_TEST_PASTE");
    }

    // The clipboard's text, or nothing while nobody owns it or no answer
    // comes by `giveUp`.
    std::optional<std::string> paste(xcb_atom_t target, Clock::time_point giveUp)
    {
        xcb_convert_selection(c_, window_, clipboard_, target, property_, XCB_CURRENT_TIME);
        xcb_flush(c_);
        const auto notified = nextEvent(XCB_SELECTION_NOTIFY, giveUp);
        if (!notified || reinterpret_cast<const xcb_selection_notify_event_t*>(notified->data())->property ==
                             XCB_ATOM_NONE)
            return std::nullopt;
        xcb_atom_t type = XCB_ATOM_NONE;
        std::string text = takeProperty(type);
        if (type != incr_)
            return text;
        text.clear();
        for (;;) { // each chunk once the owner has put it there
            const auto chunk = nextEvent(XCB_PROPERTY_NOTIFY, giveUp, XCB_PROPERTY_NEW_VALUE);
            if (!chunk)
                return std::nullopt;
            const std::string piece = takeProperty(type);
            if (piece.empty())
                return text;
            text += piece;
        }
    }

private:
    // The property's bytes, deleted as read: the owner's call for more.
    std::string takeProperty(xcb_atom_t& type)
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c_, xcb_get_property(c_, 1, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
            nullptr);
        std::string bytes;
        if (reply) {
            type = reply->type;
            bytes.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                         static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        }
        std::free(reply);
        xcb_flush(c_);
        return bytes;
    }

    // The next event of `type` (for a property change, of `state` on the
    // paste's property), the ones before it dropped.
    std::optional<std::string> nextEvent(uint8_t type, Clock::time_point giveUp, int state = -1)
    {
        while (Clock::now() < giveUp) {
            xcb_generic_event_t* event = xcb_poll_for_event(c_);
            if (!event) {
                pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
                const auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Clock::now()).count();
                ::poll(&fd, 1, static_cast<int>(std::max<long long>(left, 1)));
                continue;
            }
            std::string kept(reinterpret_cast<const char*>(event), sizeof(xcb_generic_event_t));
            const bool wanted =
                (event->response_type & 0x7f) == type &&
                (state < 0 ||
                 (reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom == property_ &&
                  reinterpret_cast<const xcb_property_notify_event_t*>(event)->state == state));
            std::free(event);
            if (wanted)
                return kept;
        }
        return std::nullopt;
    }

    xcb_connection_t* c_;
    xcb_window_t window_ = 0;
    xcb_atom_t clipboard_ = 0, incr_ = 0, property_ = 0;
};

} // namespace

TEST(X11Paste, ThePasteIsTheListingByteForByte)
{
    OwnXServer x;
    if (!x.connection())
        GTEST_SKIP() << "no Xvfb to run the window on a real X server";
    struct Row {
        const char* name;
        int tracks;         // of names 250 bytes long
        const char* target; // what the pasting client asks for
    };
    // 70,000 such lines are 17.6 MB: more than one request to the server
    // (16 MB where it has big requests), as a million short names are.
    const Row rows[] = {
        {"a few names, in one piece", 3, "UTF8_STRING"},
        {"more than one request holds, in chunks", 70000, "UTF8_STRING"},
        {"in chunks, asked as a MIME type", 70000, "text/plain;charset=utf-8"},
    };
    struct Listed {
        TempTree tree;
        std::string folder, program, text;
    };
    std::map<int, std::unique_ptr<Listed>> made; // a folder for each size, made once
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<Listed>& listed = made[row.tracks];
        if (!listed) {
            listed = std::make_unique<Listed>();
            listed->folder = listed->tree.dir("listed");
            listed->tree.file("listed/歌 ジャズ.mp3");
            const std::string padding(234, 'x');
            for (int i = 0; i < row.tracks; ++i)
                std::ofstream(listed->folder + "/track" + padding + std::to_string(1000000 + i) + ".mp3");
            listed->program = programCopiedInto(listed->tree.path("program"));
            const ProgramRun run = runProgram(
                QString::fromStdString(listed->program),
                {QStringLiteral("--list"), QStringLiteral("--crlf"), QString::fromStdString(listed->folder)});
            ASSERT_EQ(run.status, 0) << run.err.toStdString();
            // The pane's text, and so the clipboard's, ends with no line end.
            ASSERT_TRUE(run.out.endsWith("\r\n"));
            listed->text = run.out.chopped(2).toStdString();
        }
        const std::string& folder = listed->folder;
        const std::string& program = listed->program;
        const std::string& expected = listed->text;

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(x.display()));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        QProcess window;
        window.setProcessEnvironment(env);
        window.start(QString::fromStdString(program), {QString::fromStdString(folder)});
        ASSERT_TRUE(window.waitForStarted());

        // As a user pastes soon after the start: again until the listing is
        // on the clipboard.
        Paster paster(x.connection());
        const xcb_atom_t target = atomNamed(x.connection(), row.target);
        std::optional<std::string> pasted;
        const auto giveUp = Clock::now() + std::chrono::seconds(60);
        while (Clock::now() < giveUp && window.state() == QProcess::Running) {
            pasted = paster.paste(target, giveUp);
            if (pasted && !pasted->empty())
                break;
            window.waitForFinished(5); // still up: asked again in 5 ms
        }
        window.terminate();
        if (!window.waitForFinished(10000))
            window.kill();
        window.waitForFinished();
        ASSERT_TRUE(pasted.has_value()) << window.readAllStandardError().toStdString();
        EXPECT_EQ(pasted->size(), expected.size());
        EXPECT_TRUE(*pasted == expected);
    }
}
