/*
 * Turns a snapshot into a stored record and back: encoding delta-filters the bytes and keeps the
 * zero-run compression only when it saves space, decoding undoes both, and one transfer routine
 * moves a record to or from hex text.
 */
#include "persistence/snapshot_record.h"

#include "persistence/snapshot_compression.h"

void encodeRecord(std::vector<uint8_t>& snapshot, SnapshotRecord& record) {
    // The caller's snapshot is filtered in place, and the raw branch stores the filtered bytes, so
    // decodeRecord undoes the filter in both cases.
    deltaFilter(snapshot);
    if (compressZeroRuns(snapshot, record.data)) {
        record.compressed = 1;
    } else {
        record.data.assign(snapshot.begin(), snapshot.end());
        record.compressed = 0;
    }
}

bool decodeRecord(const SnapshotRecord& record, std::vector<uint8_t>& snapshot) {
    if (record.compressed) {
        // After a failed decompression the snapshot keeps its partial bytes, not unfiltered.
        if (!decompressZeroRuns(record.data, snapshot)) return false;
    } else {
        snapshot = record.data;
    }
    undoDeltaFilter(snapshot);
    return true;
}

void transferRecordHex(SnapshotStream& stream, TransferFunction transfer, SnapshotRecord& record) {
    transferInt(stream, transfer, record.input);
    uint8_t hasData = record.hasData() ? 1 : 0;
    transferInt(stream, transfer, hasData);
    // When reading, any flag other than 1 means the record has no data.
    if (hasData != 1) {
        if (isReading(transfer)) record.data.clear();
        return;
    }
    uint32_t size = record.size();
    transferInt(stream, transfer, size);
    transferInt(stream, transfer, record.compressed);
    if (isReading(transfer)) {
        if (stream.error) return;
        // Whatever the text claims, it cannot hold more bytes than are left.
        if (size > bytesLeft(stream)) {
            stream.error = true;
            return;
        }
        // Resizing only after the check keeps a corrupt size from allocating.
        record.data.resize(size);
    }
    transfer(stream, record.data.data(), record.data.size());
}

void recordToHex(const SnapshotRecord& record, std::string& text) {
    SnapshotStream stream = hexWritingStream(text);
    transferRecordHex(stream, writeHex, const_cast<SnapshotRecord&>(record));
}

SnapshotRecord recordFromHex(SnapshotStream& stream, uint16_t version) {
    SnapshotRecord record;
    record.version = version;
    transferRecordHex(stream, readHex, record);
    return record;
}
