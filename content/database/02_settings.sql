-- Numeric game settings and the remote-overridable settings.
-- DatabaseVersion is stamped with the application version when the shipped database is built.

INSERT INTO GameSettings (idName, value) VALUES
  ('DatabaseVersion', 0),
  ('ShowAdsUiElements', 1),
  ('ShowSocialNetworks', 0),
  ('AllowRewardedVideos', 1);

INSERT INTO RSettings (name, value) VALUES
  ('Allow_Ads', 'Yes'),
  ('Interstitials_Min_Level', '3'),
  ('Banner_Min_Level', '2'),
  ('Time_Between_Interstitials', '30'),
  ('Interstitials_Frequency_levels', '1'),
  ('Autorig_Enabled', 'Yes'),
  ('Premade_Weapons_Start_Level', '6'),
  ('database_version', '1'),
  -- Connectivity checks: a probe page and an IP echo service. Empty turns the check off (no request).
  ('Connectivity_Probe_Url', ''),
  ('Ip_Echo_Url', ''),
  ('Connectivity_Timeout_Seconds', '10'),
  -- The store page the rating prompt opens after four or five stars; empty: nothing is opened.
  ('Store_Link', '');

INSERT INTO EaseConfig (name, modSpeedIncrement, minFillingTime) VALUES
  ('Default', 1.0, 0.5),
  ('LevelBar', 1.5, 0.35),
  ('CoinCounter', 2.0, 0.25);
