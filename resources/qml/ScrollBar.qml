import QtQuick 2.15

// A thin vertical scroll bar for a Flickable: a light bar with a dark handle. A click above or
// below the handle pages; dragging the handle scrolls.
Item {
    id: bar

    property Flickable flickable
    width: 12

    readonly property real visibleRatio: flickable && flickable.contentHeight > 0
                                         ? Math.min(1, flickable.height / flickable.contentHeight) : 1
    readonly property real positionRatio: flickable && flickable.contentHeight > flickable.height
                                          ? (flickable.contentY - flickable.originY)
                                            / (flickable.contentHeight - flickable.height) : 0
    readonly property real handleHeight: Math.max(20, height * visibleRatio)

    function scrollTo(ratio) {
        var range = flickable.contentHeight - flickable.height
        if (range <= 0)
            return
        flickable.contentY = flickable.originY + Math.max(0, Math.min(1, ratio)) * range
    }

    function page(direction) {
        var range = flickable.contentHeight - flickable.height
        if (range <= 0)
            return
        var target = flickable.contentY - flickable.originY + direction * flickable.height * 0.8
        scrollTo(target / range)
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "white"
        opacity: 0.3
    }

    MouseArea {
        anchors.fill: parent
        onClicked: bar.page(mouse.y < handle.y ? -1 : 1)
    }

    Rectangle {
        id: handle
        width: parent.width
        height: bar.handleHeight
        y: (bar.height - height) * bar.positionRatio
        radius: width / 2
        color: "black"
        opacity: 0.7

        MouseArea {
            anchors.fill: parent
            drag.target: handle
            drag.axis: Drag.YAxis
            drag.minimumY: 0
            drag.maximumY: bar.height - handle.height
            onPositionChanged: {
                if (drag.active && bar.height > handle.height)
                    bar.scrollTo(handle.y / (bar.height - handle.height))
            }
        }
    }
}
