/*
 * Checks the export's text against reports built by hand. One test compares a whole document byte
 * for byte, so key order, indentation and the final line feed all count. The other blanks or
 * overfills chosen fields of the same report and searches the result for fragments, where the line
 * feed or comma after a value shows whether another key follows.
 */
#include "export/export_document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/hand_made_report.h"

namespace orrel {
namespace {

TEST(ExportDocument, WritesEveryFigureOfAReportAsItsTypedValue) {
  // The sections must agree with each other as well as with the report. The minute of the day is
  // 15 * 60 + 7 = 907 for 15:07, and the fighters add up to 1500 + 250 + 5 = 1755. Sector 1 warps
  // to 2 and 3, and only 2 is travelled, so 3 alone is the frontier.
  EXPECT_EQ(exportDocument(testkit::handMadeReport()), R"({
  "formatVersion": 1,
  "run": {
    "clockSeconds": 1704467229,
    "dayNumber": 13153,
    "minuteOfDay": 907,
    "timestamp": "03:07:09 PM Tue Jan 05, 2036",
    "localTime": "2024-01-05T15:07:09+00:00",
    "timeZone": "UTC0"
  },
  "trader": {
    "typedName": "mira",
    "storedName": "Mira",
    "playerNumber": 7,
    "corpNumber": 2
  },
  "settings": {
    "turnsPerDay": 100,
    "initialFighters": 20,
    "initialCredits": 1000,
    "initialHolds": 15,
    "inactiveDays": 10,
    "maximumPlayers": 150,
    "maximumSectors": 1000,
    "maximumPorts": 400,
    "maximumPlanets": 150,
    "planetsPerSector": 2,
    "tradersPerCorp": 4,
    "shipsPerFedSector": 3,
    "stardockSector": 77,
    "photonWaveSeconds": 0,
    "localDisplayOn": false,
    "daysRunning": 7
  },
  "universe": {
    "ports": 398,
    "netWorth": 1234568,
    "planets": 3,
    "citadelPercent": 33,
    "traders": 3,
    "goodTraderPercent": 66,
    "aliens": 7,
    "goodAlienPercent": 28,
    "fighters": 9088,
    "mines": 123,
    "corporations": 5
  },
  "fighterScan": {
    "sectors": [
      {
        "sector": 3,
        "count": 1500,
        "owner": "personal",
        "mode": "defensive"
      },
      {
        "sector": 8,
        "count": 250,
        "owner": "corporate",
        "mode": "toll",
        "tolls": 12346
      },
      {
        "sector": 9,
        "count": 5,
        "owner": "personal"
      }
    ],
    "totalFighters": 1755,
    "totalTolls": 12346
  },
  "mineScan": {
    "sectors": [
      {
        "sector": 4,
        "count": 10,
        "owner": "corporate"
      }
    ],
    "totalMines": 10
  },
  "avoidedSectors": [
    17,
    300
  ],
  "travelledSectors": [
    {
      "sector": 1,
      "warps": [
        2,
        3
      ],
      "warpStates": [
        "oneWay",
        "returnUnknown"
      ]
    },
    {
      "sector": 2,
      "warps": [],
      "warpStates": [],
      "port": 5
    }
  ],
  "ports": [
    {
      "sector": 2,
      "port": 5,
      "products": [
        {
          "stock": 100,
          "percentFull": 50,
          "trade": "selling",
          "storedStock": 90,
          "capacityTens": 20
        },
        {
          "stock": -3,
          "percentFull": 0,
          "trade": "buying",
          "storedStock": -3,
          "capacityTens": 0
        },
        {
          "stock": 32767,
          "percentFull": 100,
          "trade": "selling",
          "storedStock": 32000,
          "capacityTens": 3276
        }
      ],
      "lastUpdate": {
        "dayNumber": 13150,
        "minuteOfDay": 905
      }
    }
  ],
  "tradePairs": [],
  "exploration": {
    "travelled": 2,
    "knownOnlyAsWarpEnd": 1,
    "frontier": [
      3
    ]
  }
}
)");
}

// What the capture shows as text is text here too; a whole number beyond 64 bits is the double
// itself; without a time-zone setting the zone is null; an empty scan has no toll total.
TEST(ExportDocument, TextWhereTheCaptureShowsTextAndNoKeyWhereItShowsNothing) {
  RunReport report = testkit::handMadeReport();
  report.moment.timeZone.reset();
  // JSON has no number for infinity, so the figure must come out as the quoted text "inf".
  report.status.netWorth = std::numeric_limits<double>::infinity();
  report.fighterScan = FighterScan{};
  report.status.tradersAndAliens.reset();
  report.status.stardockSector.reset();
  // Set after the scan is reset, which would otherwise clear it. The sector holds 1 fighter while
  // the totals keep their defaults, so the 0 expected below shows that the total comes from the
  // report and is not summed from the list.
  report.fighterScan.sectors = {{5, 1, OwnerClass::personal, DeployedMode::toll, 1e20}};
  const std::string document = exportDocument(report);
  EXPECT_NE(document.find("\"timeZone\": null\n"), std::string::npos);
  EXPECT_NE(document.find("\"netWorth\": \"inf\",\n"), std::string::npos);
  EXPECT_NE(document.find("\"tolls\": 1e+20\n"), std::string::npos);
  // The brace straight after the 0 proves that no toll total follows.
  EXPECT_NE(document.find("\"totalFighters\": 0\n  },"), std::string::npos);
  // The closing quote is part of each search, so "traders" does not match the key
  // "tradersPerCorp", which is still written.
  for (const char* key : {"\"totalTolls\"", "\"traders\"", "\"aliens\"", "\"stardockSector\""}) {
    EXPECT_EQ(document.find(key), std::string::npos) << key;
  }
}

}  // namespace
}  // namespace orrel
