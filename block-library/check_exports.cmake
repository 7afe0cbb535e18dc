# Checks the exports of the block library: DllGetInterface and DllCanUnloadNow unmangled, the
# writer members and the counting operations they come with by name, and nothing else of the
# library's own classes.
cmake_minimum_required(VERSION 3.25)
# Run as: cmake -DNM=<nm> -DLIBRARY=<libblockbase.so> -P check_exports.cmake
foreach(var NM LIBRARY)
  if(NOT ${var})
    message(FATAL_ERROR "${var} not given")
  endif()
endforeach()

execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE raw RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
foreach(name DllGetInterface DllCanUnloadNow)
  if(NOT raw MATCHES "[0-9a-f]+ T ${name}\n")
    message(FATAL_ERROR "${name} is not exported as an unmangled function:\n${raw}")
  endif()
endforeach()

execute_process(COMMAND ${NM} -D -C --defined-only ${LIBRARY} OUTPUT_VARIABLE demangled RESULT_VARIABLE rc)
string(REPLACE "\n" ";" lines "${demangled}")
set(expected
  "CJexData::CreateNew(" "CJexData::SetProjectInfo(" "CJexData::SetRootObject(" "CJexData::WriteObject("
  "CJexNode::SetNodeInfo("
  "CJexNodeGroup::CreateNew(" "CJexNodeGroup::AppendNode(" "CJexNodeGroup::SetMaxTemperature("
  "CJexNodeComponent::CreateNew(" "CJexNodeComponent::SetLinkId(" "CJexNodeComponent::SetPower("
  "CJexNodeComponent::SetMaxTemperature(" "CJexNodeComponent::SetRotation("
  "CJexNodeComponent::SetVisualProps("
  "blockbase::CUnknownImpl::QueryInterface(" "blockbase::CUnknownImpl::AddRef(" "blockbase::CUnknownImpl::Release(")
set(found)
foreach(line ${lines})
  if(NOT line MATCHES "(CJex|blockbase::|JexReader::|Spatia::)")
    continue()
  endif()
  set(allowed FALSE)
  foreach(member ${expected})
    string(FIND "${line}" " ${member}" at)
    if(NOT at EQUAL -1)
      set(allowed TRUE)
      list(APPEND found "${member}")
    endif()
  endforeach()
  if(NOT allowed)
    message(FATAL_ERROR "exported but not a writer member: ${line}")
  endif()
endforeach()
foreach(member ${expected})
  if(NOT member IN_LIST found)
    message(FATAL_ERROR "writer member not exported: ${member}")
  endif()
endforeach()
message(STATUS "exports as expected")
