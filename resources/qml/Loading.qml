import QtQuick 2.15

// The small loading spinner: one picture turned by 30 degrees every 100 ms while turning.
Rectangle {
    id: root
    color: "transparent"
    property bool turning: true

    Image {
        id: spin
        objectName: "spin"
        anchors.fill: parent
        source: "qrc:/qml/spin_loading.png"
        fillMode: Image.PreserveAspectFit
        smooth: true
        asynchronous: false
        // Nothing left in the process-wide picture store once the spinner goes.
        cache: false
    }

    // Each start turns from the first step, as a new spinner would.
    onTurningChanged: if (turning) spin.rotation = 0

    Timer {
        interval: 100
        running: root.turning
        repeat: true
        onTriggered: spin.rotation = (spin.rotation + 30) % 360
    }
}
