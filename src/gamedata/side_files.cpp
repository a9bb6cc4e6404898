#include "gamedata/side_files.h"

#include <vector>

#include "base/failure.h"
#include "base/text_format.h"

namespace orrel {

namespace {

// The three files read whole, record by record through one reused buffer.
struct RecordFile {
  GameFile file;
  const char* shortRead;  // "%d": the record number
  void (RecordObserver::*handOff)(int, const std::uint8_t*);
};

const RecordFile kRecordFiles[] = {
    {GameFile::ships, "** ERROR ** Ran out of data reading ship for player #%d.\r\n",
     &RecordObserver::shipRecord},
    {GameFile::aliens, "** ERROR ** Ran out of data reading alien #%d.\r\n",
     &RecordObserver::alienRecord},
    {GameFile::corps, "** ERROR ** Ran out of data reading corp #%d.\r\n",
     &RecordObserver::corpRecord},
};

void readRecordFile(ReadingContext& context, const RecordFile& kind, RecordObserver& observer) {
  const GameFileInfo& info = gameFileInfo(kind.file);
  const std::unique_ptr<ReadFile> file = openDataFile(context, kind.file);
  std::vector<std::uint8_t> buffer(info.recordSize);
  for (int j = 0; j < info.recordsRead; ++j) {
    if (file->read(buffer.data(), buffer.size()) != buffer.size()) {
      failShortRead(*file, formatText(kind.shortRead, j));
    }
    (observer.*kind.handOff)(j, buffer.data());
  }
}

// Only the trader's own record is read, by a seek to it; a file too short for it gives a short
// read, whatever the seek said.
SectorBitmap readBitmap(ReadingContext& context, GameFile bitmapFile, const char* shortRead,
                        std::int16_t playerNumber) {
  const std::unique_ptr<ReadFile> file = openDataFile(context, bitmapFile);
  SectorBitmap bitmap{};
  const auto offset = static_cast<std::uint64_t>(playerNumber) * bitmap.size();
  // A seek the system refuses (a FIFO or another stream in the file's place) ends the run as a
  // short read would: reading on from where the stream happens to be would hand this trader
  // another trader's record without a word.
  if (!file->seek(offset)) {
    fail(formatText(shortRead, playerNumber));
  }
  if (file->read(bitmap.data(), bitmap.size()) != bitmap.size()) {
    failShortRead(*file, formatText(shortRead, playerNumber));
  }
  return bitmap;
}

}  // namespace

TraderBitmaps readSideFiles(ReadingContext& context, std::int16_t playerNumber,
                            RecordObserver& observer) {
  for (const RecordFile& kind : kRecordFiles) {
    readRecordFile(context, kind, observer);
  }
  TraderBitmaps bitmaps;
  bitmaps.avoidedSectors =
      readBitmap(context, GameFile::avoids,
                 "** ERROR ** Ran out of data reading avoids for player #%d.\r\n", playerNumber);
  bitmaps.travelledSectors =
      readBitmap(context, GameFile::travels,
                 "** ERROR ** Ran out of data reading travels for player #%d.\r\n", playerNumber);
  return bitmaps;
}

}  // namespace orrel
