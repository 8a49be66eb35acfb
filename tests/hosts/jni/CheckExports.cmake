# Fails unless LIBRARY exports exactly JNI_OnLoad, the native start hook and
# the host activity's 13 native methods: everything else must stay hidden.
set(natives payCallback payCancelCallback addPaymentItem hideDialogCallback remindDialogCallback
            reviewDialogCallback rewardBaseVies rewardDidReceive rewardOpen rewardStart rewardClose
            rewardWithError notRewardVideo)
set(want JNI_OnLoad tepo_native_start)
foreach(n IN LISTS natives)
  list(APPEND want Java_org_tepotepo_HostActivity_${n})
endforeach()

execute_process(COMMAND ${NM} -D --defined-only --format=posix ${LIBRARY}
  OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "nm could not read ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(got)
foreach(line IN LISTS lines)
  string(REGEX REPLACE " .*" "" name "${line}")
  list(APPEND got ${name})
endforeach()

list(SORT want)
list(SORT got)
if(NOT want STREQUAL got)
  set(extra ${got})
  list(REMOVE_ITEM extra ${want})
  set(missing ${want})
  list(REMOVE_ITEM missing ${got})
  message(FATAL_ERROR "exports differ\n  missing: ${missing}\n  unexpected: ${extra}")
endif()
message("1 passed, 0 failed")
