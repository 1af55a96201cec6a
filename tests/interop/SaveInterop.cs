// The game's saved classes as the .NET runtime knows them, and a small tool around the runtime's
// binary formatter: it writes the fixtures the game must read, and reads back what the game wrote.
//   write-save FILE | write-timers FILE   write a known state
//   read-save FILE  | read-timers FILE    print what the runtime read, one "name=value" a line
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class LevelConfig {
    public enum Level { OIL_RIG = 0, DESERT = 1, SURVIVAL = 2 }
}

[Serializable]
public abstract class Rotavo {
    public string Id;
    public string _name;
    public int Cost;
    public bool EMPVulnerable;
    public int MinRank;
    public bool DefaultChoice;
    public bool Unlocked;
    public bool Selected;
    public int Power;
    public int UnlockedPower;
    public int Armor;
    public int UnlockedArmor;
    public int Ladder;
    public int UnlockedLadder;
    public bool CoinDoubler;

    protected Rotavo(string id, string name, int cost, int minRank) {
        Id = id; _name = name; Cost = cost; MinRank = minRank; EMPVulnerable = true;
    }
}

[Serializable] public class StarterRotavo : Rotavo {
    public StarterRotavo() : base("starter", "STARTER", 0, 0) { DefaultChoice = true; Unlocked = true; }
}
[Serializable] public class BasicRotavo : Rotavo {
    public BasicRotavo() : base("basic", "RESCUE", 300, 0) {}
}
[Serializable] public class GoldenBoyRotavo : Rotavo {
    public GoldenBoyRotavo() : base("goldenboy", "GOLDEN BOY", 10000, 5) { CoinDoubler = true; }
}

public enum MissionDifficulty { EASY = 0, MEDIUM = 1, HARD = 2 }
public enum MissionEventType {
    BARREL_EXPLODE, COLLECT_CRATE, PASS_LEVEL, TRAVERSE_HARD_ROUTE, START_LEVEL, PERSON_GRAB,
    PLAYER_DEATH, SOMERSAULT, PERSON_DAMAGE, SEAGULL_ATTACK_SURVIVED, PERSON_SAVE, PERSON_CLEANSED,
    NEUTRALIZE_SEAGULL, PERSON_BURN, SURVIVE_MISSILE_HIT, DESTROY_SAWBLADE, DESTROY_MISSILE_CANNON
}

[Serializable]
public abstract class Mission {
    protected string missionText;
    protected string rewardText;
    public int RewardCoins = 5;
    public bool Completed;
    protected MissionDifficulty difficulty = MissionDifficulty.EASY;

    public string MissionTextValue { get { return missionText; } }
    public MissionDifficulty Difficulty { get { return difficulty; } }
    protected void SetTexts(string mission) { missionText = mission; rewardText = "Reward: 5 coins"; }
}

[Serializable]
public abstract class BasicMission : Mission {
    protected int goal;
    protected int progress;
    protected MissionEventType missionEventType;
    public int Goal { get { return goal; } }
    public int ProgressCount { get { return progress; } set { progress = value; } }
    public MissionEventType EventType { get { return missionEventType; } }
}

[Serializable] public class SavePeople : Mission {
    private int people = 3;
    private int saved;
    public SavePeople() { SetTexts("Save 3 people"); }
    public int Saved { get { return saved; } set { saved = value; } }
    public int People { get { return people; } }
}

[Serializable] public class ExplodeBarrelsMission : BasicMission {
    public ExplodeBarrelsMission() {
        goal = 3; missionEventType = MissionEventType.BARREL_EXPLODE; SetTexts("Explode 3 barrels");
    }
}

[Serializable]
public class GlobalPlayerState {
    public bool isFirstTimeGameServicesAuthentication = true;
    public bool isVirtualJoystickDialogShown;
    public bool isGDPRConsentGiven;
    public long timestamp;
    public int coins;
    public long awesomeness;
    public Rotavo selectedRotavo;
    public float BestTime;
    public int highScore;
    public List<LevelConfig.Level> unlockedLevels;
    public int desertCost;
    public Dictionary<LevelConfig.Level, int> scores;
    public List<Rotavo> rotavos;
    public bool IsTutorialShown;
    public bool IsSoundMuted;
    public bool IsMusicMuted;
    public List<Mission> missions;
    public Type LastMissionType;
    public bool HasPassedTutorial;
    public bool InterstitialAdsDisabled;
}

[Serializable]
public class TimerData {
    public Dictionary<string, long> TimerValues = new Dictionary<string, long>();
}

public static class SaveInterop {
    static GlobalPlayerState KnownState() {
        var state = new GlobalPlayerState();
        state.isVirtualJoystickDialogShown = true;
        state.timestamp = 638000000000000000L;
        state.coins = 1234;
        state.awesomeness = 5000000000L;
        state.BestTime = 42.5f;
        state.highScore = 7;
        state.unlockedLevels = new List<LevelConfig.Level> { LevelConfig.Level.OIL_RIG, LevelConfig.Level.DESERT };
        state.desertCost = 50;
        state.scores = new Dictionary<LevelConfig.Level, int> {
            { LevelConfig.Level.OIL_RIG, 12 }, { LevelConfig.Level.SURVIVAL, 3 } };
        var starter = new StarterRotavo();
        var golden = new GoldenBoyRotavo();
        golden.Unlocked = true; golden.Power = 3; golden.UnlockedPower = 4; golden.Armor = 2;
        golden.UnlockedArmor = 2; golden.Ladder = 1; golden.UnlockedLadder = 5;
        state.rotavos = new List<Rotavo> { starter, golden, new BasicRotavo() };
        state.selectedRotavo = golden;
        state.IsMusicMuted = true;
        var save = new SavePeople();
        save.Saved = 2;
        var barrels = new ExplodeBarrelsMission();
        barrels.ProgressCount = 1;
        state.missions = new List<Mission> { save, barrels };
        state.LastMissionType = typeof(ExplodeBarrelsMission);
        state.HasPassedTutorial = true;
        return state;
    }

    static TimerData KnownTimers() {
        var data = new TimerData();
        data.TimerValues["FREE_GIFT_COOLDOWN"] = 638000000000000000L;
        data.TimerValues["COIN_DOUBLER_AD"] = 1L;
        return data;
    }

    static void Print(string name, object value) { Console.WriteLine(name + "=" + value); }

    static void PrintState(GlobalPlayerState s) {
        Print("isFirstTimeGameServicesAuthentication", s.isFirstTimeGameServicesAuthentication);
        Print("isVirtualJoystickDialogShown", s.isVirtualJoystickDialogShown);
        Print("isGDPRConsentGiven", s.isGDPRConsentGiven);
        Print("timestamp", s.timestamp);
        Print("coins", s.coins);
        Print("awesomeness", s.awesomeness);
        Print("BestTime", s.BestTime.ToString(System.Globalization.CultureInfo.InvariantCulture));
        Print("highScore", s.highScore);
        Print("unlockedLevels", s.unlockedLevels == null ? "null" : string.Join(",", s.unlockedLevels));
        Print("desertCost", s.desertCost);
        var scores = new List<string>();
        if (s.scores != null) foreach (var pair in s.scores) scores.Add(pair.Key + ":" + pair.Value);
        scores.Sort(StringComparer.Ordinal);
        Print("scores", s.scores == null ? "null" : string.Join(",", scores));
        if (s.rotavos != null) {
            for (int i = 0; i < s.rotavos.Count; ++i) {
                Rotavo r = s.rotavos[i];
                Print("rotavos[" + i + "]", r.GetType().Name + " " + r.Id + " " + r._name + " " + r.Cost + " "
                      + r.EMPVulnerable + " " + r.MinRank + " " + r.DefaultChoice + " " + r.Unlocked + " "
                      + r.Selected + " " + r.Power + "/" + r.UnlockedPower + " " + r.Armor + "/"
                      + r.UnlockedArmor + " " + r.Ladder + "/" + r.UnlockedLadder + " " + r.CoinDoubler);
            }
        }
        Print("selectedRotavo", s.selectedRotavo == null ? "null"
              : s.rotavos == null ? "unlisted" : s.rotavos.IndexOf(s.selectedRotavo).ToString());
        Print("IsTutorialShown", s.IsTutorialShown);
        Print("IsSoundMuted", s.IsSoundMuted);
        Print("IsMusicMuted", s.IsMusicMuted);
        if (s.missions != null) {
            for (int i = 0; i < s.missions.Count; ++i) {
                Mission m = s.missions[i];
                string extra = "";
                var people = m as SavePeople;
                if (people != null) extra = " " + people.Saved + "/" + people.People;
                var basic = m as BasicMission;
                if (basic != null) extra = " " + basic.ProgressCount + "/" + basic.Goal + " " + basic.EventType;
                Print("missions[" + i + "]", m.GetType().Name + " " + m.MissionTextValue + " " + m.RewardCoins
                      + " " + m.Completed + " " + m.Difficulty + extra);
            }
        }
        Print("LastMissionType", s.LastMissionType == null ? "null" : s.LastMissionType.Name);
        Print("HasPassedTutorial", s.HasPassedTutorial);
        Print("InterstitialAdsDisabled", s.InterstitialAdsDisabled);
    }

    static void PrintTimers(TimerData data) {
        var entries = new List<string>();
        foreach (var pair in data.TimerValues) entries.Add(pair.Key + ":" + pair.Value);
        entries.Sort(StringComparer.Ordinal);
        Print("TimerValues", string.Join(",", entries));
    }

    public static int Main(string[] args) {
        if (args.Length != 2) {
            Console.Error.WriteLine("usage: SaveInterop write-save|write-timers|read-save|read-timers FILE");
            return 2;
        }
        var formatter = new BinaryFormatter();
        string file = args[1];
        switch (args[0]) {
            case "write-save":
            case "write-timers":
                using (var stream = File.Create(file)) {
                    formatter.Serialize(stream, args[0] == "write-save" ? (object)KnownState() : KnownTimers());
                }
                return 0;
            case "read-save":
            case "read-timers":
                using (var stream = File.OpenRead(file)) {
                    object root = formatter.Deserialize(stream);
                    if (args[0] == "read-save") PrintState((GlobalPlayerState)root);
                    else PrintTimers((TimerData)root);
                }
                return 0;
        }
        Console.Error.WriteLine("unknown command " + args[0]);
        return 2;
    }
}
