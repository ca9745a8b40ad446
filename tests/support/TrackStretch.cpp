/*
 * Translates live track segments into the plain obstacle boxes of the reaction-margin model.
 * MovesOf supplies the runner's measures, which the constructor stores and Follow uses to decide
 * which lanes an obstacle blocks. Follow appends to the segments already read and remembers the
 * last one, so repeated calls pick up where the previous one ended.
 */
#include "support/TrackStretch.h"

#include "character/CharacterCollider.h"
#include "character/CharacterInputController.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "track/Missile.h"
#include "track/TrackAhead.h"
#include "track/TrackManager.h"
#include "track/TrackSegment.h"

#include <algorithm>
#include <string>

namespace testing_support {

RunnerMoves TrackStretch::MovesOf(const TrackManager& track) {
    RunnerMoves moves;
    moves.minSpeed = track.minSpeed;
    moves.maxSpeed = track.maxSpeed;
    moves.laneOffset = track.laneOffset;
    moves.missileSpeed = Missile::k_Speed;
    // Without a controller, or without a box on its collider, the matching fields keep the values
    // RunnerMoves starts with.
    if (const CharacterInputController* input = track.characterController.Get()) {
        moves.laneChangeSpeed = input->laneChangeSpeed;
        moves.jumpLength = input->jumpLength;
        moves.jumpHeight = input->jumpHeight;
        moves.slideLength = input->slideLength;
        const CharacterCollider* collider = input->characterCollider.Get();
        if (const platform::BoxCollider* box = collider ? collider->Owner().GetComponent<platform::BoxCollider>() : nullptr) {
            moves.bodyHeight = box->Size().y;
            moves.bodyHalfDepth = box->Size().z * 0.5f;
            moves.bodyHalfWidth = box->Size().x * 0.5f;
        }
    }
    return moves;
}

void TrackStretch::Follow(const TrackManager& track) {
    const auto& segments = track.segments();
    // What follows the last one read is new; at the start, all of it.
    auto last = std::find(segments.begin(), segments.end(), m_Last);
    // If nothing was read yet, or the last one read has left the list, reading begins at the
    // front.
    auto next = m_Last && last != segments.end() ? last + 1 : segments.begin();
    for (; next != segments.end(); ++next) {
        const TrackSegment* segment = next->Get();
        if (!segment) continue;
        SegmentObstacles read{segment->Owner().Name(), segment->worldLength(), {}};
        for (const TrackAhead::Hazard& hazard : TrackAhead::OnSegment(*segment, track.laneOffset * 2.0f).hazards) {
            ObstacleBox box{hazard.from, hazard.to, hazard.bottom, hazard.top, 0u,
                            hazard.kind == TrackAhead::Hazard::Kind::Missile, hazard.object->Name()};
            // A lane is blocked where the runner's box in it would overlap the obstacle's sideways.
            for (int lane = 0; lane < 3; ++lane) {
                float centre = static_cast<float>(lane - 1) * m_Moves.laneOffset;
                // Strict comparisons, so boxes that merely touch do not block. With a lane offset
                // of 1.5 and a half width of 0.5, the left lane covers -2 to -1 and the middle
                // -0.5 to 0.5; a hazard from -1.2 to 0.4 blocks both, giving lanes the value 3.
                if (centre + m_Moves.bodyHalfWidth > hazard.left && centre - m_Moves.bodyHalfWidth < hazard.right) {
                    box.lanes |= 1u << lane;
                }
            }
            // Makes failure messages readable: lanes 3 and a start of 41.7 append " in lanes LM at
            // 41".
            box.name += " in lanes " + std::string(box.lanes & 1u ? "L" : "") + (box.lanes & 2u ? "M" : "") +
                        (box.lanes & 4u ? "R" : "") + " at " + std::to_string(static_cast<int>(hazard.from));
            read.obstacles.push_back(std::move(box));
        }
        m_Segments.push_back(std::move(read));
        m_Last = *next;
    }
}

} // namespace testing_support
