// Scripted stand-ins for the seams the window already has: the platform's
// volumes, program folder and settings location; the screens; the modal
// dialogs; the clipboard.
#pragma once

#ifndef _WIN32
#include "platform/posix_volumes.h"
#include "platform/qt/posix_platform.h"
#endif
#include "platform/qt/qt_text.h"
#include "ui/seams.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <deque>
#include <map>
#include <mutex>
#include <optional>

namespace sorvanta::test {

#ifndef _WIN32
// The real POSIX platform with the machine-dependent answers fixed by the
// test: the volumes, the locations and the screens. Folders, files and text
// are the real ones.
class FakePlatform : public PosixPlatform, public Screens {
public:
    FakePlatform(std::u16string programFolder, std::u16string settingsFolder = {})
        : program_(std::move(programFolder)),
          settings_(settingsFolder.empty() ? program_ : std::move(settingsFolder))
    {
        volumes_.push_back({u"/", u"/"});
    }

    std::vector<Volume> volumes_;
    std::map<std::u16string, DriveKind> kinds_;
    UnitRect screen_{0, 0, 1920 * 15, 1080 * 15};
    std::u16string program_, settings_;

    std::vector<Volume> volumes() const override { return volumes_; }
    std::vector<Volume> volumeRoots() const override { return volumes_; }
    std::u16string driveOf(std::u16string_view path) const override
    {
        std::vector<std::u16string> roots;
        for (const Volume& v : volumes_) {
            if (path == v.driveText)
                return v.driveText; // a device node names itself
            roots.push_back(v.driveText);
        }
        return volumeRootOf(path, roots);
    }
    DriveKind driveKind(std::u16string_view drive) const override
    {
        const auto it = kinds_.find(std::u16string(drive));
        return it == kinds_.end() ? DriveKind::Fixed : it->second;
    }
    std::u16string programFolder() const override { return program_; }
    std::u16string settingsFolder() const override { return settings_; }

    // Every folder read, by its native path; the read itself is the real one.
    // Reads run on the listing's worker threads, so the log has a lock.
    std::vector<std::string> reads() const
    {
        const std::lock_guard lock(readsMutex_);
        return reads_;
    }
    void clearReads()
    {
        const std::lock_guard lock(readsMutex_);
        reads_.clear();
    }
    FolderRead readFolder(std::string_view nativeFolder, const PatternList& filePatterns, FolderParts parts,
                          ReadProgress* progress = nullptr) const override
    {
        {
            const std::lock_guard lock(readsMutex_);
            reads_.emplace_back(nativeFolder);
        }
        return PosixPlatform::readFolder(nativeFolder, filePatterns, parts, progress);
    }
    // A walk's reads go in the same log.
    TreeFolderRead readTreeFolder(std::string_view nativeFolder, ReadProgress* progress) const override
    {
        {
            const std::lock_guard lock(readsMutex_);
            reads_.emplace_back(nativeFolder);
        }
        return PosixPlatform::readTreeFolder(nativeFolder, progress);
    }

    mutable std::mutex readsMutex_;
    mutable std::vector<std::string> reads_;

    // Empty: the one screen of screen_.
    std::vector<UnitRect> screens_;
    std::vector<UnitRect> availableAreas() const override
    {
        return screens_.empty() ? std::vector<UnitRect>{screen_} : screens_;
    }
};
#endif

// Answers modal dialogs from a queue and logs what was asked; a question that
// nobody scripted fails the test.
class ScriptedDialogs : public Dialogs {
public:
    std::deque<std::optional<QString>> inputReplies;
    std::deque<QString> browseReplies;
    QStringList log;

    ~ScriptedDialogs() override
    {
        EXPECT_TRUE(inputReplies.empty()) << "input replies left unused";
        EXPECT_TRUE(browseReplies.empty()) << "browse replies left unused";
    }

    std::optional<QString> inputBox(QWidget*, const QString& prompt, const QString& title,
                                    const QString& reply) override
    {
        log << QStringLiteral("input|%1|%2|%3").arg(prompt, title, reply);
        if (inputReplies.empty()) {
            ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
            return std::nullopt;
        }
        const bool cancelled = !inputReplies.front().has_value();
        const QString answer = inputReplies.front().value_or(QString());
        inputReplies.pop_front();
        if (cancelled)
            return std::nullopt;
        return answer;
    }
    void messageBox(QWidget*, const QString& text, const QString& title, MessageStyle style) override
    {
        log << QStringLiteral("message|%1|%2|%3")
                   .arg(text, title,
                        style == MessageStyle::Critical ? QStringLiteral("critical")
                                                        : QStringLiteral("plain"));
    }
    QString browseFolder(QWidget*, const QString& title, const QString& root) override
    {
        log << QStringLiteral("browse|%1|%2").arg(title, root);
        if (browseReplies.empty()) {
            ADD_FAILURE() << "unexpected folder browser";
            return {};
        }
        QString answer = browseReplies.front();
        browseReplies.pop_front();
        return answer;
    }
};

// Keeps what the clipboard was given, and every clear.
class RecordingClipboard : public Clipboard {
public:
    std::optional<QString> text; // nothing after a clear
    QStringList log;

    void clear() override
    {
        text.reset();
        log << QStringLiteral("clear");
    }
    void setText(const QString& t) override
    {
        text = t;
        log << QStringLiteral("set");
    }
    // What a paste would be given, and its bytes: valid UTF-8 that reads
    // back as the same bytes, or the test is told.
    void setListing(const QByteArray& utf8) override
    {
        const QString t = QString::fromUtf8(utf8);
        setText(t.toUtf8() == utf8 ? t : QStringLiteral("(not UTF-8)"));
    }
};

} // namespace sorvanta::test
