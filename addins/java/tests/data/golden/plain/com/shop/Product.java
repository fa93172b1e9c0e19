// Product of Shop (@e)

package com.shop;

import util.*;

public abstract class Product implements Priced {
  protected String title;
  public static final int MAX = 10;
  private int[] codes = { 1, 2 };
  public transient volatile Money cache;
  com.other.Thing thing;
  public Size size;
  public Product() {

  }

  public Product(String title) {

  }

  public abstract double weight();

  public static int count() {
    return 0;
  }

  public synchronized void load(final String path) throws java.io.IOException {

  }

  public native long checksum();

  public final strictfp int[] codesOf(int[][] rows) {
    return null;
  }

  public double price(String currency, Money at) {
    return 0;
  }

  public String name() {
    return null;
  }
}
