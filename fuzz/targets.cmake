# The fuzz targets: the player-data and boost-data loaders, the native message receiver, and one per
# design-table loader (the table's index in fuzz/DesignTableFuzz.cpp). Read by fuzz/CMakeLists.txt
# and by the tests, which run each briefly.
set(AIRPORT_FUZZ_TABLES
  BigIntergaeIndex StatisticsData BottomButtonJson PlaneIncreaseInfo PlaneItemProfit UserLevelUpJson
  MapAndStationData PlaneItemProfitMulti DeblockPlaneTrailData resetProfitPower Language
  PlaneRealPathJson StationPostionJson MonsterPositionJson)
set(AIRPORT_FUZZ_TARGETS fuzz_PlayerData fuzz_BuffData fuzz_NativeMessage)
foreach(table ${AIRPORT_FUZZ_TABLES})
  list(APPEND AIRPORT_FUZZ_TARGETS fuzz_table_${table})
endforeach()
