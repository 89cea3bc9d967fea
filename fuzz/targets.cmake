# The fuzz targets: the player-data, boost-data and statistics loaders, the native message receiver,
# the native parameters, the network time's date header, the page reader of a damaged preference
# store, and one per design-table loader (the table's index in fuzz/DesignTableFuzz.cpp). Read by
# fuzz/CMakeLists.txt and by the tests, which run each briefly.
set(AIRPORT_FUZZ_TABLES
  BigIntergaeIndex StatisticsData BottomButtonJson PlaneIncreaseInfo PlaneItemProfit UserLevelUpJson
  MapAndStationData PlaneItemProfitMulti DeblockPlaneTrailData resetProfitPower Language
  PlaneRealPathJson StationPostionJson MonsterPositionJson)
set(AIRPORT_FUZZ_TARGETS fuzz_PlayerData fuzz_BuffData fuzz_PlayerStats fuzz_NativeMessage fuzz_NativeParams fuzz_HttpDate fuzz_StorePages)
foreach(table ${AIRPORT_FUZZ_TABLES})
  list(APPEND AIRPORT_FUZZ_TARGETS fuzz_table_${table})
endforeach()
