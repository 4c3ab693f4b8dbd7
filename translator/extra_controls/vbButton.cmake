# vbButton: the owner-drawn button with fourteen looks that the translator carries as a component
qel_library(qel_vbbutton
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/vbButton.cpp ${CMAKE_CURRENT_LIST_DIR}/vbButtonInput.cpp
            ${CMAKE_CURRENT_LIST_DIR}/vbButtonPainter.cpp ${CMAKE_CURRENT_LIST_DIR}/vbButtonPalette.cpp
            ${CMAKE_CURRENT_LIST_DIR}/vbButtonLayout.cpp ${CMAKE_CURRENT_LIST_DIR}/vbButtonPicture.cpp
            ${CMAKE_CURRENT_LIST_DIR}/vbButtonCursor.cpp
    LIBS qel_platform_core qel_platform_ui qel_platform_draw qel_platform_hook Qt6::Widgets)
