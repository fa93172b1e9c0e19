// Helper of Shop (@e)

package com.shop;

import util.*;

class Helper {
  void help() {

  }
}
