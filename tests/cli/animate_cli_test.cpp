// Drives the real mirevo executable: mirevo animate, and render --animation-step, whose still
// pictures every animation frame must equal.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <zlib.h>

#include "support/clitestfiles.h"

#ifdef MIREVO_HAVE_WEBPDEMUX
#include <webp/demux.h>
#endif
#ifdef MIREVO_HAVE_FFMPEG
extern "C" {
#include <libavformat/avformat.h>
}
#endif

namespace {
using mirevo::test::quoted;
using mirevo::test::slurp;


// Runs the real program through the shell and checks the files and error messages it leaves.
// Animations are taken apart by splitApng, libwebp or libavformat; sampled APNG and WebP frames
// are compared with stills that the render command makes for the same pattern and step, while
// videos are checked by packet count, metadata and box order. The AnimateCli fixture gives each
// test fresh config and work folders, with results in "out". The WebP and video checks exist only
// in builds that have those libraries.
uint32_t bigEndian(const QByteArray& a, qsizetype at) {
    const auto* u = reinterpret_cast<const uint8_t*>(a.constData() + at);
    return uint32_t(u[0]) << 24 | uint32_t(u[1]) << 16 | uint32_t(u[2]) << 8 | uint32_t(u[3]);
}

// Writes length, type, data and CRC, with both numbers big-endian. The length counts the data
// alone, while the CRC covers type and data, which is why the two are joined before it is
// computed.
void appendChunk(QByteArray& png, const char* type, const QByteArray& data) {
    const char length[4] = {char(data.size() >> 24), char(data.size() >> 16),
                            char(data.size() >> 8), char(data.size())};
    png.append(length, 4);
    QByteArray body = QByteArray(type, 4) + data;
    png.append(body);
    const uint32_t crc =
        uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size())));
    const char c[4] = {char(crc >> 24), char(crc >> 16), char(crc >> 8), char(crc)};
    png.append(c, 4);
}

// An APNG taken apart: its acTL frame count, and each frame as a plain PNG of its own (its
// fcTL's size, its IDAT or fdAT data), so Qt can decode it. Fails the test on a chunk out of
// sequence or a frame that is not the whole canvas.
struct Apng {
    // Kept apart from frames.size() so that a test can compare the count the file states with the
    // frames it really holds.
    uint32_t declaredFrames = 0;
    // Zero means an endless loop in acTL, so the default is another number: a file without acTL
    // cannot pass for one that loops.
    uint32_t plays = 99;
    std::vector<QByteArray> frames;
    std::vector<uint32_t> delays;  // numerator << 16 | denominator
};

// Walks the chunks in file order, gathers the data of each frame, then wraps each set as a PNG.
// The checks inside are EXPECTs, so parsing goes on after a failure and the result may be
// incomplete.
Apng splitApng(const QByteArray& file) {
    Apng apng;
    QByteArray header;
    uint32_t nextSequence = 0;
    // Skips the eight-byte PNG signature.
    qsizetype pos = 8;
    // One entry for each fcTL, holding that frame's data chunks in order.
    std::vector<std::vector<QByteArray>> data;
    // Twelve bytes is the smallest chunk: length, type and CRC around no data.
    while (pos + 12 <= file.size()) {
        const qsizetype length = bigEndian(file, pos);
        const QByteArray type = file.mid(pos + 4, 4);
        const QByteArray body = file.mid(pos + 8, length);
        pos += 12 + length;
        if (type == "IHDR") header = body;
        if (type == "acTL") {
            apng.declaredFrames = bigEndian(body, 0);
            apng.plays = bigEndian(body, 4);
        }
        if (type == "fcTL") {
            // fcTL and fdAT share one counter, and IDAT carries no number. With one data chunk a
            // frame, the order is fcTL 0, IDAT, fcTL 1, fdAT 2, fcTL 3.
            EXPECT_EQ(bigEndian(body, 0), nextSequence++);
            // Every frame is rebuilt below with the file's own IHDR, which fits only if its width
            // and height are the canvas's.
            EXPECT_EQ(body.mid(4, 8), header.left(8)) << "a frame smaller than the canvas";
            // The x and y offsets; their OR is zero only when both are.
            EXPECT_EQ(bigEndian(body, 12) | bigEndian(body, 16), 0u);
            // Two 16-bit numbers read as one: the numerator lands in the high half and the
            // denominator in the low half.
            apng.delays.push_back(bigEndian(body, 20));
            EXPECT_EQ(body.mid(24, 2), QByteArray(2, '\0')) << "dispose none, blend source";
            data.emplace_back();
        }
        if (type == "IDAT") {
            // Exactly one fcTL must have come before, which makes the default image part of the
            // animation.
            EXPECT_EQ(data.size(), 1u) << "IDAT belongs to the first frame";
            // The EXPECT above does not stop the function, and back() on an empty vector is
            // undefined.
            if (!data.empty()) data.back().push_back(body);
        }
        if (type == "fdAT") {
            EXPECT_EQ(bigEndian(body, 0), nextSequence++);
            // Without its four-byte sequence number, an fdAT body is what an IDAT would hold.
            if (!data.empty()) data.back().push_back(body.mid(4));
        }
    }
    for (const auto& parts : data) {
        QByteArray png("\x89PNG\r\n\x1a\n", 8);
        // Only IHDR, IDAT and IEND go into the rebuilt picture; the file's other chunks are left
        // out.
        appendChunk(png, "IHDR", header);
        for (const QByteArray& part : parts) appendChunk(png, "IDAT", part);
        appendChunk(png, "IEND", QByteArray());
        apng.frames.push_back(png);
    }
    return apng;
}

// One pixel format for all pictures, so that a comparison does not depend on how each file stored
// its colours.
QImage decoded(const QByteArray& png) {
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGBA8888);
}

class AnimateCli : public ::testing::Test {
protected:
    struct Run {
        // Stays -1 unless the program exited normally.
        int status = -1;
        std::string err;
    };
    // Runs one subcommand with its own config folder and each argument quoted. Standard input is
    // empty so that nothing can wait for it, and standard output is dropped. Each run overwrites
    // stderr.txt, so the text is read back before returning.
    Run run(const std::string& command, const std::vector<std::string>& args) {
        std::string cmd = "env XDG_CONFIG_HOME=" + quoted(config.path().toStdString()) + " " +
                          quoted(MIREVO_EXE) + " " + command;
        for (const std::string& a : args) cmd += " " + quoted(a);
        const QString err = work.path() + "/stderr.txt";
        cmd += " >/dev/null 2>" + quoted(err.toStdString()) + " </dev/null";
        const int raw = std::system(cmd.c_str());
        // std::system returns a wait status, not an exit code, so it has to be unpacked first.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(err).toStdString()};
    }
    std::string out(const std::string& name) {
        return (work.path() + "/out/").toStdString() + name;
    }
    // Hidden files are listed too, so a leftover with a dot name also counts as output.
    QStringList outputs() {
        return QDir(work.path() + "/out").entryList(QDir::Files | QDir::Hidden);
    }
    // The still picture of the pattern at one step, decoded.
    QImage still(const std::vector<std::string>& pattern, int step, int steps = 80) {
        // Step, loop length and argument count go into the name: step 3 of a 10-step loop with
        // four pattern arguments gives still-3-10-4.png.
        const std::string name = "still-" + std::to_string(step) + "-" + std::to_string(steps) +
                                 "-" + std::to_string(pattern.size()) + ".png";
        std::vector<std::string> args = pattern;
        for (const std::string& a : {std::string("--animation-step"), std::to_string(step),
                                     std::string("--animation-steps"), std::to_string(steps),
                                     std::string("-o"), out(name)})
            args.push_back(a);
        const Run r = run("render", args);
        // An ASSERT needs a void function, so a failed render is recorded here and the test goes
        // on.
        EXPECT_EQ(r.status, 0) << r.err;
        return decoded(slurp(QString::fromStdString(out(name))));
    }
    // The subfolder keeps stderr.txt out of what outputs() lists.
    void SetUp() override { ASSERT_TRUE(QDir(work.path()).mkpath("out")); }

    QTemporaryDir config, work;
};

TEST_F(AnimateCli, ApngFramesAreTheStillsOfEachStep) {
    const std::vector<std::string> pattern = {"--random", "3", "--size", "64"};
    std::vector<std::string> args = pattern;
    args.insert(args.end(), {"-o", out("loop.png")});
    const Run r = run("animate", args);
    ASSERT_EQ(r.status, 0) << r.err;
    const QByteArray file = slurp(QString::fromStdString(out("loop.png")));
    const Apng apng = splitApng(file);
    EXPECT_EQ(apng.declaredFrames, 80u);
    // Zero plays means that the loop never ends.
    EXPECT_EQ(apng.plays, 0u);
    ASSERT_EQ(apng.frames.size(), 80u);
    EXPECT_EQ(apng.delays.front(), 1u << 16 | 20u);  // 1/20 s: the default 20 frames a second

    // Each still costs another run of the program, so only a sample is compared: the first two
    // frames, the last and two between.
    for (int k : {0, 1, 17, 40, 79}) {
        const QImage frame = decoded(apng.frames[size_t(k)]);
        // A frame that cannot be decoded has an empty size and stops the test here.
        ASSERT_EQ(frame.size(), QSize(64, 64));
        EXPECT_EQ(frame, still(pattern, k)) << "frame " << k;
    }
    // The loop moves: a frame halfway differs from the first.
    EXPECT_NE(decoded(apng.frames[0]), decoded(apng.frames[40]));
    // A reader that knows no animation shows the first frame.
    EXPECT_EQ(decoded(file), still(pattern, 0));

    // The pattern's own code, so the picture gives the loop back.
    std::string code;
    {
        // Two runs feed one pipe: first the code read back from the picture, then the code of the
        // same random pattern asked for directly.
        const std::string cmd = "env XDG_CONFIG_HOME=" + quoted(config.path().toStdString()) + " " +
                                quoted(MIREVO_EXE) + " code --from-image " +
                                quoted(out("loop.png")) + "; " + quoted(MIREVO_EXE) +
                                " code --random 3";
        FILE* pipe = popen(cmd.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buf[256];
        while (fgets(buf, sizeof buf, pipe)) code += buf;
        pclose(pipe);
    }
    const size_t newline = code.find('\n');
    ASSERT_NE(newline, std::string::npos) << code;
    // The rest after the first line must equal that line, newline included, so extra output fails
    // as well.
    EXPECT_EQ(code.substr(0, newline + 1), code.substr(newline + 1)) << code;
}

TEST_F(AnimateCli, StepsAndFramesFollowTheStepRule) {
    struct Case {
        std::vector<std::string> extra;
        // Follows --steps unless --frames is given: 10 steps alone make 10 frames, and with
        // --frames 4 only the first 4 of that loop.
        size_t frames;
        int steps;                 // the loop the stills are rendered in
        std::vector<int> checked;  // frames compared with their stills
    };
    const Case cases[] = {
        {{"--steps", "10"}, 10, 10, {0, 9}},
        {{"--steps", "10", "--frames", "4"}, 4, 10, {3}},
        {{"--steps", "2"}, 4, 2, {1, 3}},                   // the rule makes a loop of at least 4
        {{"--steps", "6", "--frames", "9"}, 9, 6, {5, 8}},  // past the end: the last step
        {{"--steps", "8", "--grayscale"}, 8, 8, {0, 5}},
    };
    const std::vector<std::string> pattern = {
        "--bytes", "17,3,80,60,9,2,40,180,0,40,230,0,5,1,0,0,0,2", "--size", "24x16"};
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "c" + std::to_string(n++) + ".apng";
        std::vector<std::string> args = pattern;
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        args.insert(args.end(), {"--fps", "12.5", "-o", out(name)});
        const Run r = run("animate", args);
        ASSERT_EQ(r.status, 0) << r.err;
        const Apng apng = splitApng(slurp(QString::fromStdString(out(name))));
        EXPECT_EQ(apng.declaredFrames, c.frames) << name;
        ASSERT_EQ(apng.frames.size(), c.frames) << name;
        // 2/25 s is 0.08 s, the length of one frame at 12.5 a second.
        EXPECT_EQ(apng.delays.front(), 2u << 16 | 25u);  // 100/1250 s, reduced
        // Of the extra options only --grayscale is passed on to render; the loop length goes in
        // through c.steps.
        std::vector<std::string> stillPattern = pattern;
        for (const std::string& a : c.extra)
            if (a == "--grayscale") stillPattern.push_back(a);
        // Render has to follow the same rule as animate: for the row with 6 steps and 9 frames,
        // frame 8 is compared with a still asked for at step 8 of 6.
        for (int k : c.checked)
            EXPECT_EQ(decoded(apng.frames[size_t(k)]), still(stillPattern, k, c.steps))
                << name << " frame " << k;
    }
}

TEST_F(AnimateCli, WebpAndVideoHoldEveryFrame) {
    const std::vector<std::string> pattern = {"--random", "3", "--size", "64"};
    std::string code;
    {
        FILE* pipe = popen(("env XDG_CONFIG_HOME=" + quoted(config.path().toStdString()) + " " +
                            quoted(MIREVO_EXE) + " code --random 3")
                               .c_str(),
                           "r");
        ASSERT_NE(pipe, nullptr);
        char buf[256];
        while (fgets(buf, sizeof buf, pipe)) code += buf;
        pclose(pipe);
        while (!code.empty() && code.back() == '\n') code.pop_back();
    }
#ifdef MIREVO_HAVE_WEBPDEMUX
    {
        std::vector<std::string> args = pattern;
        args.insert(args.end(), {"--quality", "100", "-o", out("loop.webp")});
        const Run r = run("animate", args);
        ASSERT_EQ(r.status, 0) << r.err;
        const QByteArray file = slurp(QString::fromStdString(out("loop.webp")));
        // WebPData only points at the bytes, so file must outlive the decoder.
        const WebPData data{reinterpret_cast<const uint8_t*>(file.constData()),
                            size_t(file.size())};
        WebPAnimDecoderOptions options;
        ASSERT_TRUE(WebPAnimDecoderOptionsInit(&options));
        options.color_mode = MODE_RGBA;
        WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
        ASSERT_NE(decoder, nullptr);
        WebPAnimInfo info;
        ASSERT_TRUE(WebPAnimDecoderGetInfo(decoder, &info));
        EXPECT_EQ(info.frame_count, 80u);
        EXPECT_EQ(info.loop_count, 0u);
        // Lossless: each canvas is the still picture of its step.
        int k = 0, timestamp = 0;
        // The decoder owns this buffer and reuses it for the next frame. The QImage below wraps it
        // without a copy, so it must be compared within the same turn of the loop.
        uint8_t* pixels = nullptr;
        while (WebPAnimDecoderHasMoreFrames(decoder) &&
               WebPAnimDecoderGetNext(decoder, &pixels, &timestamp)) {
            if (k == 0 || k == 33) {
                const QImage canvas(pixels, 64, 64, 64 * 4, QImage::Format_RGBA8888);
                EXPECT_EQ(canvas, still(pattern, k)) << "webp frame " << k;
            }
            ++k;
        }
        EXPECT_EQ(k, 80);
        // The timestamp is the end of the last frame in milliseconds: 80 times 50.
        EXPECT_EQ(timestamp, 4000);  // 80 frames at 20 a second
        WebPAnimDecoderDelete(decoder);

        // The XMP packet of our still pictures, with the pattern's code.
        EXPECT_TRUE(file.contains("MagicCode") && file.contains(QByteArray::fromStdString(code)));
    }
#endif
#ifdef MIREVO_HAVE_FFMPEG
    for (const char* name : {"loop.mp4", "loop.webm"}) {
        std::vector<std::string> args = pattern;
        args.insert(args.end(), {"-o", out(name)});
        const Run r = run("animate", args);
        ASSERT_EQ(r.status, 0) << name << r.err;
        AVFormatContext* format = nullptr;
        ASSERT_EQ(avformat_open_input(&format, out(name).c_str(), nullptr, nullptr), 0) << name;
        ASSERT_GE(avformat_find_stream_info(format, nullptr), 0);
        // With a single stream, every packet counted below belongs to the video.
        ASSERT_EQ(format->nb_streams, 1u);
        EXPECT_EQ(format->streams[0]->codecpar->width, 64);
        AVPacket* packet = av_packet_alloc();
        int packets = 0;
        while (av_read_frame(format, packet) >= 0) {
            ++packets;
            // Releases the data but keeps the packet itself for the next read.
            av_packet_unref(packet);
        }
        EXPECT_EQ(packets, 80) << name;
        // Without flags the key is matched regardless of case, so a container that writes it in
        // capitals passes too.
        const AVDictionaryEntry* comment = av_dict_get(format->metadata, "comment", nullptr, 0);
        ASSERT_NE(comment, nullptr) << name;
        EXPECT_EQ(std::string(comment->value), code) << name;
        av_packet_free(&packet);
        avformat_close_input(&format);
    }
    // MP4's index comes before its media, so a player can start before the end arrives.
    QFile mp4(QString::fromStdString(out("loop.mp4")));
    ASSERT_TRUE(mp4.open(QIODevice::ReadOnly));
    const QByteArray bytes = mp4.readAll();
    std::vector<std::string> boxes;
    // Walks the top-level boxes only. Each starts with a four-byte size, which includes the
    // eight-byte header, and a four-byte type.
    for (qsizetype pos = 0; pos + 8 <= bytes.size();) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + pos);
        const qsizetype size = (qsizetype(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
        boxes.emplace_back(bytes.constData() + pos + 4, 4);
        // Sizes 0 and 1 are special values in MP4, "to the end of the file" and "a 64-bit size
        // follows". The walk stops there, after the type has been noted, and so cannot get stuck
        // on a zero size.
        if (size < 8) break;
        pos += size;
    }
    const auto moov = std::find(boxes.begin(), boxes.end(), "moov");
    const auto mdat = std::find(boxes.begin(), boxes.end(), "mdat");
    // Both must be found before their order means anything: a missing mdat would be end(), which
    // lies after any moov.
    ASSERT_NE(moov, boxes.end());
    ASSERT_NE(mdat, boxes.end());
    EXPECT_LT(moov, mdat);
#endif
}

TEST_F(AnimateCli, BadArgumentsAreRefusedAndWriteNothing) {
    struct Case {
        const char* command;
        std::vector<std::string> args;
        // Text the error message must contain, mostly the option at fault.
        const char* mentions;
    };
    const std::string o = out("x.png");
    // Some rows are wrong only in combination: --quality 50 is refused for a PNG, and
    // --animation-steps without --animation-step. The misspelt --frams must be answered with the
    // right name, --frames.
    const Case cases[] = {
        {"animate", {"--size", "0", "-o", o}, "--size"},
        {"animate", {"--size", "10001", "-o", o}, "--size"},
        {"animate", {"--size", "8", "--frames", "0", "-o", o}, "--frames"},
        {"animate", {"--size", "8", "--frames", "abc", "-o", o}, "--frames"},
        {"animate", {"--size", "8", "--fps", "0", "-o", o}, "--fps"},
        {"animate", {"--size", "8", "--fps", "1e3", "-o", o}, "--fps"},
        {"animate", {"--size", "8", "--fps", "241", "-o", o}, "--fps"},
        {"animate", {"--size", "8", "--steps", "x", "-o", o}, "--steps"},
        {"animate", {"--size", "8", "--format", "gif", "-o", o}, "gif"},
        {"animate", {"--size", "8", "-o", out("x.gif")}, "x.gif"},
        {"animate", {"--size", "8", "--quality", "50", "-o", o}, "--quality"},
        {"animate", {"--size", "8", "--quality", "101", "-o", out("x.webp")}, "--quality"},
        {"animate", {"--size", "8", "-o", "-"}, "standard output"},
        {"animate", {"--size", "8"}, "-o"},
        {"animate", {"--size", "8", "--bytes", "1,2", "-o", o}, "--bytes"},
        {"animate", {"--size", "8", "--frams", "3", "-o", o}, "--frames"},
        {"render", {"--size", "8", "--animation-steps", "10", "-o", o}, "--animation-step"},
        {"render", {"--size", "8", "--animation-step", "x", "-o", o}, "--animation-step"},
        {"render", {"--size", "8", "--animation-step", "-1", "-o", o}, "--animation-step"},
    };
    for (const Case& c : cases) {
        const Run r = run(c.command, c.args);
        // Status 2 stands for arguments that are refused; a failure to write gives 1, as the last
        // check shows.
        EXPECT_EQ(r.status, 2) << c.mentions << ": " << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        // The first newline must also be the last character.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
#ifdef MIREVO_HAVE_FFMPEG
    // 4:2:0 H.264 has no odd sides.
    const Run odd = run("animate", {"--size", "63", "-o", out("x.mp4")});
    EXPECT_EQ(odd.status, 2) << odd.err;
    EXPECT_NE(odd.err.find("even"), std::string::npos) << odd.err;
#endif
    // One check for all refused runs above, since they share the output folder.
    EXPECT_TRUE(outputs().isEmpty()) << outputs().join(",").toStdString();

    // These arguments are valid and only the target folder does not exist, so the run fails with 1
    // instead of 2 and the message names the path.
    const Run noFolder =
        run("animate", {"--size", "8", "-o", (work.path() + "/missing/x.png").toStdString()});
    EXPECT_EQ(noFolder.status, 1);
    EXPECT_NE(noFolder.err.find("missing"), std::string::npos) << noFolder.err;
}

}  // namespace
