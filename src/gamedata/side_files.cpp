#include "gamedata/side_files.h"

#include <vector>

#include "run/failure.h"
#include "run/text_format.h"

namespace orrel {

namespace {

// The three files read whole, record by record through one reused buffer.
struct RecordFile {
  const char* name;
  const char* openFailure;
  const char* shortRead;  // "%d": the record number
  std::size_t recordSize;
  int recordCount;
  int firstHandedOn;  // record 0 of the alien and corporation files is read and passed over
  void (ReadingHandOffs::*handOff)(int, const std::uint8_t*);
};

const RecordFile kRecordFiles[] = {
    {"SHIPFILE.DAT", "** ERROR ** Unable to open the trader's ship data file, %s.\r\n",
     "** ERROR ** Ran out of data reading ship for player #%d.\r\n", ShipRecord::size,
     ShipRecord::count, 0, &ReadingHandOffs::shipRecord},
    {"ALIENS.DAT", "** ERROR ** Unable to open the alien data file, %s.\r\n",
     "** ERROR ** Ran out of data reading alien #%d.\r\n", AlienRecord::size, AlienRecord::count, 1,
     &ReadingHandOffs::alienRecord},
    {"KVCORP.DAT", "** ERROR ** Unable to open the corp data file, %s.\r\n",
     "** ERROR ** Ran out of data reading corp #%d.\r\n", CorpRecord::size, CorpRecord::count, 1,
     &ReadingHandOffs::corpRecord},
};

void readRecordFile(FileSystem& fileSystem, Console& console, const std::string& dataDirectory,
                    const RecordFile& kind, ReadingHandOffs& handOffs, OpenedDataFiles& opened) {
  const std::unique_ptr<ReadFile> file =
      openDataFile(fileSystem, console, dataDirectory, kind.name, kind.openFailure, opened);
  std::vector<std::uint8_t> buffer(kind.recordSize);
  for (int j = 0; j < kind.recordCount; ++j) {
    if (file->read(buffer.data(), buffer.size()) != buffer.size()) {
      fail(formatText(kind.shortRead, j));
    }
    if (j >= kind.firstHandedOn) {
      (handOffs.*kind.handOff)(j, buffer.data());
    }
  }
}

// Only the trader's own record is read, by a seek to it; a file too short for it gives a short
// read, whatever the seek said.
SectorBitmap readBitmap(FileSystem& fileSystem, Console& console, const std::string& dataDirectory,
                        const char* name, const char* openFailure, const char* shortRead,
                        std::int16_t playerNumber, OpenedDataFiles& opened) {
  const std::unique_ptr<ReadFile> file =
      openDataFile(fileSystem, console, dataDirectory, name, openFailure, opened);
  SectorBitmap bitmap{};
  const auto offset = static_cast<std::uint64_t>(playerNumber) * bitmap.size();
  // A seek the system refuses (a FIFO or another stream in the file's place) ends the run as a
  // short read would: reading on from where the stream happens to be would hand this trader
  // another trader's record without a word.
  if (!file->seek(offset) || file->read(bitmap.data(), bitmap.size()) != bitmap.size()) {
    fail(formatText(shortRead, playerNumber));
  }
  return bitmap;
}

}  // namespace

TraderBitmaps readSideFiles(FileSystem& fileSystem, Console& console,
                            const std::string& dataDirectory, std::int16_t playerNumber,
                            ReadingHandOffs& handOffs, OpenedDataFiles& opened) {
  for (const RecordFile& kind : kRecordFiles) {
    readRecordFile(fileSystem, console, dataDirectory, kind, handOffs, opened);
  }
  TraderBitmaps bitmaps;
  bitmaps.avoidedSectors = readBitmap(
      fileSystem, console, dataDirectory, "AVOIDS.DAT",
      "** ERROR ** Unable to open the avoids data file, %s.\r\n",
      "** ERROR ** Ran out of data reading avoids for player #%d.\r\n", playerNumber, opened);
  bitmaps.travelledSectors = readBitmap(
      fileSystem, console, dataDirectory, "TRAVELS.DAT",
      "** ERROR ** Unable to open the travels data file, %s.\r\n",
      "** ERROR ** Ran out of data reading travels for player #%d.\r\n", playerNumber, opened);
  return bitmaps;
}

}  // namespace orrel
