// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Lumora
import Lumora.Player

// The selected lesson's player, in a file of its own so that the course page
// does not import the player: the player's plugin (with libmpv behind it)
// loads, off the UI thread, once a lesson plays, not while the chapters are
// waiting to show.
HlsVideoPlayer {
    id: slot
    objectName: "lessonPlayer"

    // Null once the route has closed (during the closing transition).
    property DPurchasedCourseVideosController controller
    property DCourseVideosScreenState screen

    courseId: screen ? screen.courseId : ""
    lessonTitle: controller ? controller.selectedLessonTitle : ""
    courseTitle: screen ? screen.title : ""
    artUrl: screen ? screen.courseImage : ""
    canGoNext: controller ? controller.hasNextLesson : false
    canGoPrevious: controller ? controller.hasPreviousLesson : false
    onNextLessonRequested: if (slot.controller) slot.controller.selectAdjacentLesson(1)
    onPreviousLessonRequested: if (slot.controller) slot.controller.selectAdjacentLesson(-1)
}
