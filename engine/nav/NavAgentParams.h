// How one crowd agent moves: size, speed, braking and how hard it avoids the others.
#pragma once

namespace engine {

// Quality of the velocity sampling that steers around other agents; higher costs more per agent.
enum class NavObstacleAvoidance { None, LowQuality, MedQuality, GoodQuality, HighQuality };

struct NavAgentParams {
  float radius = 0.5f;
  float height = 2.f;
  float speed = 3.5f;         // top speed, units per second
  float acceleration = 8.f;   // units per second squared, also used to brake
  float stoppingDistance = 0.f;  // brakes once the end of the path is this close
  float separationWeight = 2.f;  // push away from neighbours; 0 turns it off
  NavObstacleAvoidance obstacleAvoidance = NavObstacleAvoidance::MedQuality;
};

}  // namespace engine
