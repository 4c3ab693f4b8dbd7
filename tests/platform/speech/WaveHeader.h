/*
 * Parses a wave file at the fixed offsets of the canonical layout, where a 16-byte fmt chunk is
 * followed directly by the data chunk, so a test can check what a writer produced. read returns
 * nothing when the file cannot be opened or is shorter than 44 bytes. It does not check the four
 * tags, so a caller compares riff, wave, fmt and data itself. seconds derives the duration from
 * the data size and the byte rate.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <optional>

// The fields of a canonical PCM wave file, read back for checks.
struct WaveHeader
{
    QByteArray riff;
    uint32_t riffSize = 0;
    QByteArray wave;
    QByteArray fmt;
    uint32_t fmtSize = 0;
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t byteRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    QByteArray data;
    uint32_t dataSize = 0;
    qint64 fileSize = 0;
    QByteArray samples;

    static std::optional<WaveHeader> read(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray bytes = file.readAll();
        if (bytes.size() < 44)
            return std::nullopt;
        // Reads little-endian, lowest byte first. Each byte goes through uint8_t so that a
        // negative char cannot sign-extend into the higher bits; e.g. bytes 0x10 0x27 0 0 give
        // 10000.
        const auto u32 = [&](int at) {
            return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8
                | uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
        };
        const auto u16 = [&](int at) { return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8); };
        WaveHeader h;
        h.riff = bytes.mid(0, 4);
        h.riffSize = u32(4);
        h.wave = bytes.mid(8, 4);
        h.fmt = bytes.mid(12, 4);
        h.fmtSize = u32(16);
        h.formatTag = u16(20);
        h.channels = u16(22);
        h.sampleRate = u32(24);
        h.byteRate = u32(28);
        h.blockAlign = u16(32);
        h.bitsPerSample = u16(34);
        h.data = bytes.mid(36, 4);
        h.dataSize = u32(40);
        h.fileSize = bytes.size();
        // mid stops at the end of the bytes, so a claimed dataSize larger than the file yields
        // only the samples actually present after offset 44.
        h.samples = bytes.mid(44, h.dataSize);
        return h;
    }

    // Guarded against a zero byte rate; e.g. 64000 data bytes at 32000 bytes per second is 2.0
    // seconds.
    double seconds() const { return byteRate == 0 ? 0.0 : double(dataSize) / byteRate; }
};
